// The page on screens of every size: the zoom it chooses (whole screen pixels per game pixel,
// the menu bar and the on-screen keys included), the picture shown without smoothing, and
// the zoom chosen again when the window or the pixel ratio changes.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support.js');

let env;
let load;  // the headless driver's load state and its render
before(async () => {
  env = await S.start();
  const { printed, render } = S.simulate(['print']);
  load = { state: printed[0], pixels: render.pixels };
});
after(async () => { await S.stop(env || {}); });

const phone = (width, height, dpr) => ({ width, height, deviceScaleFactor: dpr, isMobile: true, hasTouch: true });

// zoom: screen pixels per game pixel (0: the picture scaled below one); width: the picture's
// CSS width; keys: where the on-screen keys are (none on a screen without touch).
const SCREENS = [
  ['the desktop tests\' window', { width: 1000, height: 720, deviceScaleFactor: 1 }, { zoom: 1, width: 933, keys: 'plain' }],
  ['2560 x 1440', { width: 2560, height: 1440, deviceScaleFactor: 1 }, { zoom: 2, width: 1866, keys: 'plain' }],
  ['3840 x 2160', { width: 3840, height: 2160, deviceScaleFactor: 1 }, { zoom: 3, width: 2799, keys: 'plain' }],
  ['a laptop at pixel ratio 2', { width: 1280, height: 800, deviceScaleFactor: 2 }, { zoom: 2, width: 933, keys: 'plain' }],
  ['1920 x 1080 at pixel ratio 1.5', { width: 1920, height: 1080, deviceScaleFactor: 1.5 }, { zoom: 2, width: 1244, keys: 'plain' }],
  ['a phone held sideways', phone(844, 390, 3), { zoom: 1, width: 311, keys: 'beside' }],
  ['a phone held upright', phone(390, 844, 3), { zoom: 1, width: 311, keys: 'below' }],
  ['a tablet held sideways', phone(1024, 768, 2), { zoom: 1, width: 466.5, keys: 'beside' }],
  ['a 320 px phone', phone(320, 568, 2), { zoom: 0, width: 302, keys: 'below' }],
  ['a 320 px window', { width: 320, height: 480, deviceScaleFactor: 1 }, { zoom: 0, width: 302, keys: 'plain' }],
];

// Where everything is, in CSS pixels.
function layout(page) {
  return page.evaluate(() => {
    const box = (e) => { const r = e.getBoundingClientRect(); return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height }; };
    const c = document.getElementById('screen');
    return {
      chosen: BeachRally.fit.chosen(),
      backing: [c.width, c.height],
      canvas: box(c),
      menubar: box(document.getElementById('menubar')),
      keys: [...document.querySelectorAll('[data-key]')].map((k) => ({ key: Number(k.dataset.key), shown: k.offsetParent !== null, ...box(k) })),
      viewport: { width: document.documentElement.clientWidth, height: document.documentElement.clientHeight },
      scrollWidth: document.documentElement.scrollWidth,
      dpr: devicePixelRatio,
    };
  });
}

const waitForCanvas = (page, zoom) => page.waitForFunction((w) => document.getElementById('screen').width === w,
  { timeout: 5000 }, 933 * Math.max(1, zoom));

const inside = (a, b) => a.left >= b.left - 0.01 && a.top >= b.top - 0.01 && a.right <= b.right + 0.01 && a.bottom <= b.bottom + 0.01;
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

test('the zoom chosen for each screen, and everything on it', async () => {
  for (const [name, viewport, want] of SCREENS) {
    const { page, problems } = await S.openGame(env.browser, env.site.url, viewport);
    try {
      await waitForCanvas(page, want.zoom);
      const l = await layout(page);
      assert.equal(l.chosen.zoom, want.zoom, `${name}: zoom`);
      assert.equal(l.chosen.arrangement, want.keys, `${name}: the keys`);
      assert.ok(Math.abs(l.canvas.width - want.width) < 0.5, `${name}: the picture is ${l.canvas.width} px wide, not ${want.width}`);
      assert.ok(Math.abs(l.canvas.height - want.width * 595 / 933) < 0.5, `${name}: the picture's height`);
      if (want.zoom > 0) {
        // The canvas holds the zoomed picture and is shown one canvas pixel to one screen pixel.
        assert.deepEqual(l.backing, [933 * want.zoom, 595 * want.zoom], `${name}: the canvas`);
        assert.ok(Math.abs(l.canvas.width * l.dpr - 933 * want.zoom) < 0.05, `${name}: ${l.canvas.width * l.dpr} screen pixels wide`);
      }
      const screen = { left: 0, top: 0, right: l.viewport.width, bottom: l.viewport.height };
      assert.ok(l.scrollWidth <= l.viewport.width, `${name}: no sideways scrolling (${l.scrollWidth} > ${l.viewport.width})`);
      assert.ok(inside(l.canvas, screen) && inside(l.menubar, screen), `${name}: the picture and the menu bar on screen`);
      assert.deepEqual(l.keys.map((k) => k.key).sort((a, b) => a - b), [32, 37, 38, 39, 40, 65, 68, 83, 88, 90]);
      for (const k of l.keys) {
        assert.equal(k.shown, want.keys !== 'plain', `${name}: key ${k.key} shown`);
        if (!k.shown) continue;
        assert.ok(k.width >= 44 && k.height >= 44, `${name}: key ${k.key} is ${k.width} x ${k.height}`);
        assert.ok(inside(k, screen), `${name}: key ${k.key} on screen`);
        assert.ok(!overlap(k, l.canvas) && !overlap(k, l.menubar), `${name}: key ${k.key} clear of the picture`);
      }
      if (want.keys === 'beside') {
        // Left thumb: the arrows; right thumb: the rest.
        const arrows = l.keys.filter((k) => k.key >= 37 && k.key <= 40), others = l.keys.filter((k) => k.key < 37 || k.key > 40);
        assert.ok(arrows.every((k) => k.right <= l.canvas.left) && others.every((k) => k.left >= l.canvas.right), `${name}: sides`);
      }
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  }
});

// The screen's pixels over the canvas's (at its own size), from `top` game pixels down (the
// captions above are each browser's own text): every one the same where the canvas is shown
// one to one, and otherwise no colour the canvas does not hold.
async function assertCrisp(page, name, top) {
  const canvas = await S.canvasImage(page);
  const screen = await S.screenImage(page);
  const r = await page.evaluate(() => {
    const b = document.getElementById('screen').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height, dpr: devicePixelRatio };
  });
  const shownWidth = Math.round(r.width * r.dpr), shownHeight = Math.round(r.height * r.dpr);
  const scale = canvas.width / shownWidth;
  const from = Math.ceil(top * canvas.height / 595 / scale);
  const at = (x, y, dx, dy) => screen.pixels[(Math.round(r.top * r.dpr) + dy + y) * screen.width + Math.round(r.left * r.dpr) + dx + x];
  if (shownWidth === canvas.width) {
    // The browser places the canvas on the screen's pixel grid, rounding its CSS position
    // either way: the place within a pixel or two where it matches.
    let best = null;
    for (let dy = -2; dy <= 2; ++dy) {
      for (let dx = -2; dx <= 2; ++dx) {
        let differ = 0, first = null;
        for (let y = from; y < canvas.height - 2; ++y) {
          for (let x = 2; x < canvas.width - 2; ++x) {
            const seen = at(x, y, dx, dy), drawn = canvas.pixels[y * canvas.width + x];
            if (seen !== drawn && differ++ === 0) first = `${x},${y}: screen #${seen.toString(16)}, canvas #${drawn.toString(16)}`;
          }
        }
        if (!best || differ < best.differ) best = { differ, first };
      }
    }
    assert.equal(best.differ, 0, `${name}: ${best.differ} screen pixels differ from the canvas's (${best.first})`);
  }
  const colours = new Set(canvas.pixels);
  let foreign = 0;
  for (let y = from; y < shownHeight - 2; ++y) {
    for (let x = 2; x < shownWidth - 2; ++x) if (!colours.has(at(x, y, 0, 0))) ++foreign;
  }
  assert.equal(foreign, 0, `${name}: ${foreign} screen pixels of colours the canvas does not hold`);
}

test('the picture is shown without smoothing, one canvas pixel to one screen pixel', async () => {
  const below = 210;  // game pixels: under the captions
  // Chromium's emulated pixel ratio lays the page out at its own CSS pixels and enlarges the
  // result, which resamples any box not a whole number of CSS pixels wide and high (595 / 3);
  // a pixel ratio of 3 is the browser's own, as on a phone.
  const ratio3 = await S.start(['--force-device-scale-factor=3']);
  try {
    for (const [name, browser, viewport, want] of [
      ['pixel ratio 2', env.browser, { width: 1280, height: 800, deviceScaleFactor: 2 }, 2],
      ['a phone at pixel ratio 3', ratio3.browser, { ...phone(844, 390, 3), deviceScaleFactor: 0 }, 1],
      ['a 320 px phone (scaled down)', env.browser, phone(320, 568, 2), 0],
    ]) {
      const url = browser === env.browser ? env.site.url : ratio3.site.url;
      const { page, problems } = await S.openGame(browser, url, viewport);
      try {
        const zoom = await page.evaluate(() => BeachRally.fit.chosen().zoom);
        assert.equal(zoom, want, name);
        await waitForCanvas(page, zoom);
        await assertCrisp(page, name, below);
        assert.deepEqual(problems, []);
      } finally {
        await page.close();
      }
    }
  } finally {
    await S.stop(ratio3);
  }
});

test('a new window size or pixel ratio chooses the zoom again and draws the picture at it', async () => {
  const { page, problems } = await S.openGame(env.browser, env.site.url, { width: 1280, height: 800, deviceScaleFactor: 1 });
  try {
    // Every step: the zoom, and the canvas at that zoom is the headless load state enlarged.
    for (const [viewport, zoom] of [
      [{ width: 2560, height: 1440, deviceScaleFactor: 1 }, 2],
      [{ width: 1280, height: 800, deviceScaleFactor: 2 }, 2],  // a new pixel ratio
      [{ width: 1000, height: 720, deviceScaleFactor: 1 }, 1],
      [{ width: 600, height: 400, deviceScaleFactor: 1 }, 0],
      [{ width: 1280, height: 800, deviceScaleFactor: 1 }, 1],
    ]) {
      await page.setViewport(viewport);
      await page.waitForFunction((z) => BeachRally.fit.chosen().zoom === z, { timeout: 5000 }, zoom)
        .catch(() => assert.fail(`${JSON.stringify(viewport)}: zoom ${zoom} not chosen`));
      await waitForCanvas(page, zoom);
      const canvas = await S.canvasImage(page);
      const z = Math.max(1, zoom);
      // Each game pixel a whole z x z block, outside the captions the headless render's own.
      let uneven = 0;
      for (let y = 0; y < canvas.height; ++y) {
        for (let x = 0; x < canvas.width; ++x) {
          const block = canvas.pixels[(y - y % z) * canvas.width + x - x % z];
          if (canvas.pixels[y * canvas.width + x] !== block && !inCaptionRow(y / z)) ++uneven;
        }
      }
      assert.equal(uneven, 0, `zoom ${zoom}: pixels not in whole blocks`);
      const faults = S.compareFrames(await S.canvasPixels(page), load.pixels, S.captionsOf(load.state));
      assert.deepEqual(faults, [], `zoom ${zoom}: the canvas against the headless render`);
    }
    S.assertSameState(await page.evaluate(() => BeachRally.state()), load.state, 'the rules never saw the zoom');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// Text is drawn at the larger size, not enlarged: its rows are not in whole blocks.
function inCaptionRow(y) {
  return Object.values(S.LABELS).some(({ box: [, t, , h] }) => y >= t - 14 && y < t + h + 14);
}
