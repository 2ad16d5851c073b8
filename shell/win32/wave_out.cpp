/*
 * Plays one WAV file at a time through waveOut. playFile stops any previous sound, reads and
 * checks the whole file, opens the wave mapper with the file's own format, and writes its samples
 * as a single buffer. busy() polls that buffer's done flag and closes the device once it is set,
 * so every sound opens a device afresh. openDevice only checks once whether any output device
 * exists.
 */
#include "shell/win32/wave_out.h"

#include <windows.h>
#include <mmsystem.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "shell/sound/wav_check.h"

namespace br {
namespace {

// The whole file, at most the largest sound we agree to read. False with the C library's
// reason.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) {
        why = std::strerror(errno);
        return false;
    }
    bytes.clear();
    unsigned char chunk[16384];
    size_t got = 0;
    // The size check comes before each insert, so reading stops at most one chunk past
    // kMaxSoundFileBytes, and anything above the limit then reads as "too big".
    while ((got = std::fread(chunk, 1, sizeof chunk, in)) > 0 &&
           bytes.size() <= static_cast<size_t>(kMaxSoundFileBytes))
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(in);
    std::fclose(in);
    if (failed) why = "cannot read it";
    else if (bytes.size() > static_cast<size_t>(kMaxSoundFileBytes)) why = "too big";
    // Success means `why` was left untouched, so callers must pass it in empty, as playFile does.
    return why.empty();
}

std::string deviceError(MMRESULT result) {
    wchar_t text[MAXERRORLENGTH] = L"";
    waveOutGetErrorTextW(result, text, MAXERRORLENGTH);
    char out[MAXERRORLENGTH * 3] = "";
    // A length of -1 converts the terminating null too; three bytes per UTF-16 unit holds any
    // character. If the text is empty, the error's number is used instead.
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out, sizeof out, nullptr, nullptr);
    return out[0] ? out : "error " + std::to_string(result);
}

}  // namespace

WaveOutAudio::WaveOutAudio(std::string dataDir) : files_(std::move(dataDir)), header_(std::make_unique<WAVEHDR>()) {}

void WaveOutAudio::openDevice() {
    // Runs once, so a missing device is reported only once.
    if (deviceTried_) return;
    deviceTried_ = true;
    hasDevice_ = waveOutGetNumDevs() > 0;
    if (!hasDevice_) files_.noDevice("");
}

WaveOutAudio::~WaveOutAudio() { release(); }

bool WaveOutAudio::busy() {
    if (!device_) return false;
    // The device sets WHDR_DONE when the buffer has played; only then is the device closed.
    if (!(header_->dwFlags & WHDR_DONE)) return true;
    release();
    return false;
}

void WaveOutAudio::stopAll() {
    if (device_) waveOutReset(device_);
    release();
}

void WaveOutAudio::release() {
    if (!device_) return;
    waveOutReset(device_);
    if (header_->dwFlags & WHDR_PREPARED) waveOutUnprepareHeader(device_, header_.get(), sizeof(WAVEHDR));
    waveOutClose(device_);
    device_ = nullptr;
    *header_ = WAVEHDR{};
    samples_.clear();
}

void WaveOutAudio::start(std::string_view name) {
    if (const std::optional<std::string> path = files_.find(name)) playFile(*path);
}

void WaveOutAudio::playFile(const std::string& path) {
    if (!hasDevice_) return;
    // The previous sound stops even when the new file then fails.
    release();
    std::vector<unsigned char> bytes;
    std::string why;
    if (!readFile(path, bytes, why)) return files_.cannotPlay(path, why);
    WavParts parts;
    why = wavProblem(bytes.data(), bytes.size(), &parts);
    if (!why.empty()) return files_.cannotPlay(path, why);

    // A plain format chunk has no size field of its own; the device wants one.
    std::vector<unsigned char> format(std::max(parts.formatBytes, sizeof(WAVEFORMATEX)), 0);
    std::memcpy(format.data(), bytes.data() + parts.formatAt, parts.formatBytes);
    auto* wave = reinterpret_cast<WAVEFORMATEX*>(format.data());
    if (parts.formatBytes < sizeof(WAVEFORMATEX)) wave->cbSize = 0;
    // CALLBACK_NULL means no notification arrives; completion is found only by busy() polling the
    // flags.
    const MMRESULT opened = waveOutOpen(&device_, WAVE_MAPPER, wave, 0, 0, CALLBACK_NULL);
    if (opened != MMSYSERR_NOERROR) {
        device_ = nullptr;
        return files_.cannotPlay(path, "not playable: " + deviceError(opened));
    }
    // The header points into samples_, which must stay unchanged until release().
    samples_.assign(bytes.begin() + static_cast<ptrdiff_t>(parts.dataAt),
                    bytes.begin() + static_cast<ptrdiff_t>(parts.dataAt + parts.dataBytes));
    header_->lpData = reinterpret_cast<LPSTR>(samples_.data());
    header_->dwBufferLength = static_cast<DWORD>(samples_.size());
    if (waveOutPrepareHeader(device_, header_.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR ||
        waveOutWrite(device_, header_.get(), sizeof(WAVEHDR)) != MMSYSERR_NOERROR) {
        files_.cannotPlay(path, "not playable: the device refused the samples");
        release();
    }
}

}  // namespace br
