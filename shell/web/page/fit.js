// EXTENSION: the picture at the largest whole number of screen pixels per game pixel that
// the window holds, with the menu bar and (on touch screens) the on-screen keys beside or
// below it; chosen again whenever the window, the orientation or the pixel ratio changes.
// The game composes at that zoom (text drawn at the larger size, as the desktop does) and
// the canvas is shown one canvas pixel to one screen pixel. Where even one screen pixel per
// game pixel is too wide, the largest picture that fits, scaled down without smoothing. The
// rules see 933 x 595 whatever is chosen.
'use strict';

(function () {
  const WIDTH = 933, HEIGHT = 595;
  const LARGEST_ZOOM = 4;         // as the desktop's
  const MARGIN = 8;               // the body's, on every side
  const FRAME = 2;                // the window's border, both sides together
  const GAP = 8;                  // between the window and the keys
  const KEY_GAP = 4;              // between two keys
  const KEY = 56, SMALLEST_KEY = 44;
  const BAR = 20, TOUCH_BAR = 32;  // the menu bar's height at one CSS pixel per game pixel

  const stage = document.getElementById('stage');
  const frame = document.getElementById('window');
  const client = document.getElementById('client');
  const canvas = document.getElementById('screen');
  const menubar = document.getElementById('menubar');
  const pads = [document.getElementById('arrows'), document.getElementById('actions')];

  let keysShown = false;
  let chosen = null;

  // What fits, for one arrangement: the zoom (0 when not even 1 fits), the picture's CSS
  // size and the bar's height. `room(bar)` gives the width and height left for the picture.
  function fitIn(dpr, barAt1, room) {
    // A hair of slack against the pixel ratio's rounding (1866 / 2 may come out 932.9999).
    const whole = (x) => Math.floor(x + 1e-6);
    for (let n = LARGEST_ZOOM; n >= 1; --n) {
      const bar = Math.round(barAt1 * Math.max(1, n / dpr));
      const { w, h } = room(bar);
      if (whole(w * dpr) >= WIDTH * n && whole(h * dpr) >= HEIGHT * n) {
        return { zoom: n, width: WIDTH * n / dpr, height: HEIGHT * n / dpr, bar };
      }
    }
    const { w, h } = room(barAt1);
    const scale = Math.max(0.05, Math.min(w / WIDTH, h / HEIGHT));
    return { zoom: 0, width: WIDTH * scale, height: HEIGHT * scale, bar: barAt1 };
  }

  // The largest key (44 to 56 CSS px) with which two pads side by side fit `width`.
  function keySizeFor(width) {
    return Math.max(SMALLEST_KEY, Math.min(KEY, Math.floor((width - GAP - 4 * KEY_GAP) / 6)));
  }
  const padSize = (key) => 3 * key + 2 * KEY_GAP;

  function choose() {
    const dpr = window.devicePixelRatio || 1;
    const root = document.documentElement;
    const W = root.clientWidth - 2 * MARGIN, H = root.clientHeight - 2 * MARGIN;
    if (!keysShown) {
      const fit = fitIn(dpr, BAR, (bar) => ({ w: W - FRAME, h: H - FRAME - bar }));
      return { ...fit, arrangement: 'plain', key: KEY };
    }
    // Beside: arrows left, the rest right. Below: both under the picture.
    const key = keySizeFor(W);
    const pad = padSize(key);
    const beside = fitIn(dpr, TOUCH_BAR, (bar) => ({ w: W - FRAME - 2 * (pad + GAP), h: H - FRAME - bar }));
    const below = fitIn(dpr, TOUCH_BAR, (bar) => ({ w: W - FRAME, h: H - FRAME - bar - GAP - pad }));
    const landscape = W >= H;
    // The larger picture; on a tie, the keys beside a wide screen and below a tall one.
    const pick = beside.width > below.width + 0.5 || (Math.abs(beside.width - below.width) <= 0.5 && landscape)
      ? { ...beside, arrangement: 'beside' } : { ...below, arrangement: 'below' };
    return { ...pick, key };
  }

  function apply(c) {
    stage.classList.toggle('touch', keysShown);
    stage.classList.toggle('beside', c.arrangement === 'beside');
    stage.classList.toggle('below', c.arrangement === 'below');
    for (const pad of pads) {
      pad.hidden = !keysShown;
      pad.style.setProperty('--key', `${c.key}px`);
    }
    stage.style.width = keysShown ? `${document.documentElement.clientWidth - 2 * MARGIN}px` : '';
    menubar.style.setProperty('--bar', `${c.bar}px`);
    // Layout keeps sizes in 64ths of a CSS pixel: rounded up, 595 / 3 px is never a hair
    // short of 595 screen pixels.
    const up = (x) => `${Math.ceil(x * 64 - 1e-6) / 64}px`;
    frame.style.width = up(c.width);
    client.style.width = canvas.style.width = up(c.width);
    client.style.height = canvas.style.height = up(c.height);
    BeachRally.setZoom(Math.max(1, c.zoom));
  }

  function refit() {
    chosen = choose();
    apply(chosen);
  }

  // The pixel ratio changes when the window moves to another screen or the browser zooms;
  // a media query on the current ratio says when.
  let ratioQuery = null;
  function watchRatio() {
    if (ratioQuery) ratioQuery.removeEventListener('change', onRatio);
    ratioQuery = window.matchMedia(`(resolution: ${window.devicePixelRatio || 1}dppx)`);
    ratioQuery.addEventListener('change', onRatio);
  }
  function onRatio() {
    watchRatio();
    refit();
  }

  window.addEventListener('resize', refit);
  window.addEventListener('orientationchange', refit);
  watchRatio();

  BeachRally.fit = {
    // Shows or hides the on-screen keys and fits everything again.
    showKeys(shown) {
      keysShown = shown;
      refit();
    },
    keysShown: () => keysShown,
    // What was chosen: zoom (0: scaled below one screen pixel per game pixel), the picture's
    // CSS size, the keys' arrangement and size. For tests.
    chosen: () => ({ ...chosen }),
    refit,
  };
  refit();
})();
