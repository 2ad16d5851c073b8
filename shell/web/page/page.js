// The page side of the browser build: the canvas, keys and menu, text, sounds and the
// clock, as the calls the game's platform layer makes (shell/web/*.cpp). The build joins it
// with fit.js (the picture's size) and touch.js (the on-screen keys), which follow it, into
// the site's page.js, loaded before beachrally.js.
'use strict';

(function () {
  const params = new URLSearchParams(location.search);
  // clock=manual: time moves only through BeachRally.advance(), so a test can drive the
  // game pass by pass exactly like the headless driver.
  const manualClock = params.get('clock') === 'manual';

  const canvas = document.getElementById('screen');
  const screen = canvas.getContext('2d', { alpha: false });
  const textCanvas = document.createElement('canvas');
  const text = textCanvas.getContext('2d', { willReadFrequently: true });

  const KEY_DOWN = 0, KEY_UP = 1, MENU = 2;
  const COMMANDS = { start: 0, exit: 1, pause: 2, reset: 3 };
  const SHORTCUTS = { z: COMMANDS.start, x: COMMANDS.exit, a: COMMANDS.pause, s: COMMANDS.reset };
  const NAMED_KEYS = {
    ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40, ' ': 32, Spacebar: 32,
    Enter: 13, Escape: 27, Tab: 9, Backspace: 8, Shift: 16, Control: 17, Alt: 18,
  };
  // Keys whose browser meaning (scrolling) must not happen while playing.
  const KEPT_FROM_THE_BROWSER = new Set([32, 37, 38, 39, 40]);

  const events = [];
  let sleeper = null;       // the game's current wait, if it waits
  let settleWaiters = [];   // resolved when the game next starts to wait
  let virtualNow = 0;
  let ended = false;
  let voice = null;         // the one sound playing (or being fetched)
  let audio = null;
  let zoom = 1;             // screen pixels per game pixel the game is to compose at

  // Letters follow the keyboard layout, as virtual-key codes do.
  function virtualKeyOf(e) {
    if (e.key.length === 1) {
      const c = e.key.toUpperCase().charCodeAt(0);
      if ((c >= 65 && c <= 90) || (c >= 48 && c <= 57)) return c;
    }
    const f = /^F([1-9]|1[0-2])$/.exec(e.key);
    if (f) return 111 + Number(f[1]);
    return NAMED_KEYS[e.key] || 0;
  }

  const KIND_WORDS = ['key down', 'key up', 'menu'];
  const MENU_WORDS = ['start', 'exit', 'pause', 'reset'];

  function push(kind, code) {
    if (ended) return;
    events.push((kind << 16) | code);
    // In the driver's words, so a test can replay what the page was given.
    page.eventLog.push(`${KIND_WORDS[kind]} ${kind === MENU ? MENU_WORDS[code] : code}`);
    if (sleeper) sleeper.finish();
  }

  // The context is made at the first key or click, as browsers require, and then runs only
  // while a sound plays: a running context renders silence all the time, at a cost.
  function startAudio() {
    if (audio) return;
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    audio = new Context();
    if (!voice) audio.suspend();
  }

  // --- the menu bar ------------------------------------------------------------------------
  const menuTitle = document.getElementById('MenuC-title');
  const menuItems = document.getElementById('MenuC-items');
  function openMenu(open) {
    menuItems.hidden = !open;
    menuTitle.setAttribute('aria-expanded', open ? 'true' : 'false');
  }
  // Pointer events, so a finger works the menu as the mouse does: a tap on the title opens
  // it, a tap on an item runs it (and the mouse may still press, drag and release).
  menuTitle.addEventListener('pointerdown', (e) => {
    e.preventDefault();
    openMenu(menuItems.hidden);
  });
  menuTitle.addEventListener('mousedown', (e) => e.preventDefault());  // no focus, no selection
  menuItems.addEventListener('pointerup', (e) => {
    const item = e.target.closest('li[data-command]');
    if (!item) return;
    openMenu(false);
    push(MENU, COMMANDS[item.dataset.command]);
  });
  document.addEventListener('pointerdown', (e) => {
    if (!e.target.closest('#MenuC')) openMenu(false);
  });
  // A mouse press may start the sound at once; a finger only once it is lifted, as browsers
  // let a page make sound only after such a gesture.
  document.addEventListener('mousedown', startAudio);
  document.addEventListener('pointerup', (e) => { if (e.pointerType !== 'mouse') startAudio(); });
  window.addEventListener('blur', () => openMenu(false));

  // --- keys ---------------------------------------------------------------------------------
  window.addEventListener('keydown', (e) => {
    startAudio();
    if (e.key === 'Escape' && !menuItems.hidden) {
      openMenu(false);  // the Esc only closes the menu
      return;
    }
    // Ctrl+Z, X, A and S belong to the menu (not undo, cut, select-all or save) and never
    // reach the game as the plain letter; with Alt too (AltGr) the press stays a key.
    if (e.ctrlKey && !e.altKey && !e.metaKey && SHORTCUTS[e.key.toLowerCase()] !== undefined) {
      e.preventDefault();
      openMenu(false);
      push(MENU, SHORTCUTS[e.key.toLowerCase()]);
      return;
    }
    // The browser's own shortcuts stay the browser's; Ctrl itself is a key like any other.
    if ((e.ctrlKey || e.metaKey) && e.key !== 'Control') return;
    const vk = virtualKeyOf(e);
    if (!vk) return;
    if (KEPT_FROM_THE_BROWSER.has(vk)) e.preventDefault();
    push(KEY_DOWN, vk);  // every auto-repeat is a new press, as the game expects
  }, true);
  window.addEventListener('keyup', (e) => {
    const vk = virtualKeyOf(e);
    if (!vk) return;
    if (KEPT_FROM_THE_BROWSER.has(vk)) e.preventDefault();
    push(KEY_UP, vk);
  }, true);

  document.getElementById('again').addEventListener('click', () => location.reload());

  // The recording, saved as a file the headless driver replays to the same bits.
  const save = document.getElementById('save');
  save.addEventListener('click', () => {
    const text = page.finishRecording();
    // What the page showed at that moment, for setting beside a replay of the file.
    page.saved = { state: page.state(), frame: screen.getImageData(0, 0, canvas.width, canvas.height),
      sounds: page.soundRequests.slice() };
    if (save.href.startsWith('blob:')) URL.revokeObjectURL(save.href);
    save.href = URL.createObjectURL(new Blob([text], { type: 'text/plain' }));
    document.getElementById('saved').hidden = false;
  });

  // --- what the game calls ------------------------------------------------------------------
  const page = {
    firstFrameAt: null,   // performance.now() when the first frame reached the canvas
    soundFetches: [],     // the files fetched, in order
    eventLog: [],         // every event handed to the game, "key down 90", "menu start"
    recordingParts: [],   // the session as `beachrally --record` writes it, as it is written
    recordingWrite(text) {
      page.recordingParts.push(text);
      // A pass writes a line or two; an hour of play is kept as a few long strings.
      if (page.recordingParts.length >= 1024) page.recordingParts = [page.recordingParts.join('')];
    },
    // Ends the recording with the game's state now (nothing is recorded after it, as after
    // Exit on the desktop) and returns the whole file.
    finishRecording() {
      if (window.Module && Module._br_finish_recording) Module._br_finish_recording();
      return page.recordingParts.join('');
    },

    now() { return manualClock ? virtualNow : performance.now(); },
    nextEvent() { return events.length ? events.shift() : -1; },

    sleep(ms) {
      return new Promise((resolve) => {
        const me = {
          deadline: ms < 0 ? Infinity : page.now() + ms,
          timer: null,
          finish() {
            if (sleeper !== me) return;
            sleeper = null;
            clearTimeout(me.timer);
            resolve();
          },
        };
        sleeper = me;
        if (!manualClock && ms >= 0) me.timer = setTimeout(me.finish, ms);
        const waiting = settleWaiters;
        settleWaiters = [];
        waiting.forEach((r) => r());
      });
    },

    // EXTENSION: the game composes at the zoom fit.js chose for the screen, and asks for it
    // at every repaint; a new one wakes the game to draw everything again at once.
    zoom() { return zoom; },
    setZoom(z) {
      if (z === zoom) return;
      zoom = z;
      if (sleeper) sleeper.finish();
    },
    setCanvasZoom(z) {
      canvas.width = 933 * z;
      canvas.height = 595 * z;
    },
    // EXTENSION: an on-screen key (touch.js) acts exactly as the keyboard's.
    pressKey(vk, down) {
      push(down ? KEY_DOWN : KEY_UP, vk);
    },

    put(rgba, x, y, w, h) {
      screen.putImageData(new ImageData(rgba, w, h), x, y);
      if (page.firstFrameAt === null) {
        page.firstFrameAt = performance.now();
        performance.mark('beachrally-first-frame');
      }
    },

    fontFor(pixels) {
      return `${pixels}px "MS PGothic", "ＭＳ Ｐゴシック", "IPAPGothic", "IPAexGothic", "IPAGothic", sans-serif`;
    },
    // Width in the high half, the font's line height in the low; 0 when nothing can be drawn.
    textMeasure(caption, pixels) {
      text.font = page.fontFor(pixels);
      const m = text.measureText(caption);
      const left = Math.max(0, Math.ceil(m.actualBoundingBoxLeft || 0));
      const width = Math.max(Math.ceil(m.width), left + Math.ceil(m.actualBoundingBoxRight || 0));
      const height = Math.ceil(m.fontBoundingBoxAscent || pixels) + Math.ceil(m.fontBoundingBoxDescent || 0);
      if (width <= 0 || height <= 0 || width > 0x7FFF || height > 0xFFFF) return 0;
      return (width << 16) | height;
    },
    textDraw(caption, pixels, out, width, height) {
      textCanvas.width = width;
      textCanvas.height = height;
      text.font = page.fontFor(pixels);
      const m = text.measureText(caption);
      text.clearRect(0, 0, width, height);
      text.fillStyle = '#000';
      text.textBaseline = 'alphabetic';
      text.fillText(caption, Math.max(0, Math.ceil(m.actualBoundingBoxLeft || 0)),
        Math.ceil(m.fontBoundingBoxAscent || pixels));
      const rgba = text.getImageData(0, 0, width, height).data;
      for (let i = 0; i < width * height; ++i) out[i] = rgba[i * 4 + 3];
    },

    soundBusy() { return voice !== null; },
    soundStop() {
      const playing = voice;
      voice = null;
      if (playing && playing.source) {
        try { playing.source.stop(); } catch (e) { /* it had already ended */ }
      }
      if (audio) audio.suspend();
    },
    // Fetched by bare name, relative to the page, at every request: the site's folder is
    // the game's working directory. Anything that goes wrong is silence.
    soundStart(name) {
      if (!audio) return;
      const me = { source: null };
      voice = me;
      page.soundFetches.push(name);
      const over = () => {
        if (voice !== me) return;
        voice = null;
        audio.suspend();
      };
      fetch(name, { cache: 'no-cache' })
        .then((r) => { if (!r.ok) throw new Error(`${name}: ${r.status}`); return r.arrayBuffer(); })
        .then((bytes) => audio.decodeAudioData(bytes))
        .then((sound) => {
          if (voice !== me) return;
          const source = audio.createBufferSource();
          source.buffer = sound;
          source.connect(audio.destination);
          source.onended = over;
          me.source = source;
          audio.resume();
          source.start();
          // A context the browser keeps suspended never ends its sources; the sound's own
          // length still frees the voice.
          setTimeout(over, sound.duration * 1000 + 50);
        })
        .catch(over);
    },

    ended() {
      ended = true;
      openMenu(false);
      document.getElementById('ended').hidden = false;
      document.getElementById('again').focus();
      page.soundStop();
      const waiting = settleWaiters;
      settleWaiters = [];
      waiting.forEach((r) => r());
    },

    // --- for tests and tools ----------------------------------------------------------------
    isEnded() { return ended; },
    // Every sound request since the start, "playEffect shot.wav", as the driver lists them
    // (the first thousand: the game keeps the list).
    get soundRequests() {
      const state = page.state();
      return state ? state.sounds : [];
    },
    state() {
      if (!window.Module || !Module._br_state) return null;
      const line = Module.UTF8ToString(Module._br_state());
      return line ? JSON.parse(line) : null;
    },
    // Resolves once the game waits again (at once if it waits now).
    settled() {
      if (sleeper || ended) return Promise.resolve();
      return new Promise((r) => settleWaiters.push(r));
    },
    // Moves the manual clock forward by `ms`, letting the game run each wait that falls due.
    async advance(ms) {
      const target = virtualNow + ms;
      for (;;) {
        await page.settled();
        if (ended) return;
        const due = sleeper && sleeper.deadline <= target ? sleeper.deadline : target;
        if (due > virtualNow) virtualNow = due;
        if (sleeper && sleeper.deadline <= virtualNow) {
          const next = new Promise((r) => settleWaiters.push(r));
          sleeper.finish();
          await next;
          continue;
        }
        if (virtualNow >= target) return;
      }
    },
  };

  window.BeachRally = page;

  // EXTENSION: a service worker (sw.js) keeps the whole site, so the page installs to a home
  // screen or desktop and plays offline. Only a page served over http(s) can have one.
  if ('serviceWorker' in navigator && /^https?:$/.test(location.protocol)) {
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('sw.js').catch((e) => {
        console.warn(`beachrally: the page will not play offline: ${e.message}`);
      });
    });
  }
  window.Module = {
    print: (s) => console.log(s),
    printErr: (s) => console.warn(s),
  };
})();
