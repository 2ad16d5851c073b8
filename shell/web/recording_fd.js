// The session's recording has no file system to go to in the page: the recorder writes to
// descriptor 3, and what it writes is kept by the page (BeachRally.recordingWrite) for its
// "Save the recording" link. Descriptors 1 and 2 still print to the console.
mergeInto(LibraryManager.library, {
  fd_write: function (fd, iov, iovcnt, pnum) {
    var written = 0;
    for (var i = 0; i < iovcnt; i++) {
      var ptr = HEAP32[(iov + i * 8) >> 2];
      var len = HEAP32[(iov + i * 8 + 4) >> 2];
      var text = UTF8ArrayToString(HEAPU8, ptr, len);
      if (fd === 3) BeachRally.recordingWrite(text);
      else if (fd === 1) out(text.replace(/\n$/, ''));
      else err(text.replace(/\n$/, ''));
      written += len;
    }
    HEAP32[pnum >> 2] = written;
    return 0;
  },
  // Nothing to bring to a disk: the page holds every byte as soon as it is written.
  __syscall_fdatasync: function (fd) {
    return 0;
  },
});
