// Playing by touch: on a phone-sized screen with real touch events (not the mouse), the menu
// works with taps and the on-screen keys act as the keyboard's keys, several at once, so the
// session's recording replays with the desktop's driver bit for bit. The keys are shown on
// touch screens or when asked for, and the browser's own gestures stay off the game.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support.js');

let env;
before(async () => { env = await S.start(); });
after(async () => { await S.stop(env || {}); });

const PHONE = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

// Fingers on the screen through Chromium's own touch input: a touch starts or moves with
// every finger down listed, and ends with the fingers lifted.
class Fingers {
  constructor(page, cdp) {
    this.page = page;
    this.cdp = cdp;
    this.down = new Map();
  }

  async centre(selector) {
    return this.page.$eval(selector, (e) => {
      const r = e.getBoundingClientRect();
      return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
    });
  }

  async send(type, points = this.down) {
    const touchPoints = [...points].map(([id, p]) => ({ id, x: p.x, y: p.y, radiusX: 4, radiusY: 4, force: 1 }));
    await this.cdp.send('Input.dispatchTouchEvent', { type, touchPoints });
    // A moving finger is reported to the page with the next frame.
    await this.page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
    await this.page.evaluate(() => BeachRally.settled());
  }

  async press(id, selector) {
    this.down.set(id, await this.centre(selector));
    await this.send('touchStart');
  }

  async slide(id, point) {
    this.down.set(id, point);
    await this.send('touchMove');
  }

  async lift(id) {
    const lifted = [[id, this.down.get(id)]];
    this.down.delete(id);
    await this.send('touchEnd', lifted);
  }

  async tap(selector) {
    await this.press(9, selector);
    await this.lift(9);
  }
}

const advance = (page, ms) => page.evaluate((t) => BeachRally.advance(t), ms);
const eventLog = (page) => page.evaluate(() => BeachRally.eventLog.slice());

test('a session played by touch on a phone replays with the desktop driver bit for bit', async () => {
  const { page, problems } = await S.openGame(env.browser, `${env.site.url}?clock=manual`, PHONE);
  try {
    const f = new Fingers(page, await page.createCDPSession());
    assert.equal(await page.evaluate(() => BeachRally.fit.keysShown()), true, 'a touch screen shows the keys');

    // Start from the menu by tap.
    await f.tap('#MenuC-title');
    assert.equal(await page.$eval('#MenuC-items', (e) => e.hidden), false, 'a tap opens the menu');
    await f.tap('#MenuC1');
    assert.equal(await page.$eval('#MenuC-items', (e) => e.hidden), true, 'a tap on an item runs it and closes the menu');
    await advance(page, 300);
    assert.equal((await page.evaluate(() => BeachRally.state()))['Timer1.Interval'], 10);

    await f.tap('[data-key="32"]');  // a new rally
    await advance(page, 300);

    // Hold ←: the figure glides while the finger stays down.
    const before = await page.evaluate(() => BeachRally.state());
    await f.press(0, '[data-key="37"]');
    await advance(page, 800);
    const gliding = await page.evaluate(() => BeachRally.state());
    assert.ok(gliding['Pic1.Left'] < before['Pic1.Left'], `glides left: ${before['Pic1.Left']} -> ${gliding['Pic1.Left']}`);

    // A second finger strikes and jumps while the first still holds ←.
    await f.press(1, '[data-key="90"]');
    await f.lift(1);
    await f.press(1, '[data-key="38"]');
    await advance(page, 200);
    await f.lift(1);
    assert.equal((await page.evaluate(() => BeachRally.state())).LeftHeld, true, '← still held');

    // The first finger slides off ← (it lets go) and onto → (which it presses).
    const arrows = await page.$eval('#arrows', (e) => { const r = e.getBoundingClientRect(); return { x: r.left + r.width / 2, y: r.top + r.height / 2 }; });
    await f.slide(0, arrows);
    assert.equal((await eventLog(page)).pop(), 'key up 37', 'sliding off ← releases it');
    await f.slide(0, await f.centre('[data-key="39"]'));
    assert.equal((await eventLog(page)).pop(), 'key down 39', 'sliding onto → presses it');
    await advance(page, 300);
    await f.lift(0);
    await advance(page, 200);

    const log = await eventLog(page);
    assert.deepEqual(log, ['menu start', 'key down 32', 'key up 32', 'key down 37', 'key down 90', 'key up 90',
      'key down 38', 'key up 38', 'key up 37', 'key down 39', 'key up 39']);
    assert.equal(await page.$$eval('.pad .pressed', (els) => els.length), 0, 'no key left shown pressed');

    // The recording holds these keys like any other and replays to the same state and pixels.
    const { text } = await S.checkRecording(page, { core: 6 });
    const recorded = text.split('\n').filter((l) => /^(key (down|up)|menu) /.test(l));
    assert.deepEqual(recorded, log);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('the keys are shown on touch screens and on request, hidden otherwise', async () => {
  const desktop = { width: 1280, height: 800 };
  for (const [url, viewport, shown] of [
    ['', desktop, false],
    ['?touch=1', desktop, true],
    ['', PHONE, true],
    ['?touch=0', PHONE, false],
  ]) {
    const { page, problems } = await S.openGame(env.browser, env.site.url + url, viewport);
    try {
      const state = () => page.evaluate(() => [BeachRally.fit.keysShown(), document.getElementById('arrows').hidden,
        document.getElementById('touch-toggle').getAttribute('aria-pressed')]);
      assert.deepEqual(await state(), [shown, !shown, String(shown)], `${url || 'no parameter'} on ${viewport.width} x ${viewport.height}`);
      // The button below the picture turns them on and off.
      await page.click('#touch-toggle');
      assert.deepEqual(await state(), [!shown, shown, String(!shown)], `${url}: after the toggle`);
      assert.deepEqual(problems, []);
    } finally {
      await page.close();
    }
  }
});

test('a mouse on the on-screen keys acts as the keys too, and lets go when it slides off', async () => {
  const { page, problems } = await S.openGame(env.browser, `${env.site.url}?touch=1`, { width: 1280, height: 800 });
  try {
    const at = (sel) => page.$eval(sel, (e) => { const r = e.getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2]; });
    await page.mouse.move(...await at('[data-key="90"]'));
    await page.mouse.down();
    await page.mouse.up();
    await page.mouse.move(...await at('[data-key="37"]'));
    await page.mouse.down();
    await page.mouse.move(...await at('#MenuC-title'));
    await page.mouse.up();
    assert.deepEqual(await eventLog(page), ['key down 90', 'key up 90', 'key down 37', 'key up 37']);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('the browser\'s gestures are kept off the game, not off the rest of the page', async () => {
  // Short enough that the text under the game needs scrolling.
  const { page, problems } = await S.openGame(env.browser, env.site.url, { ...PHONE, width: 640, height: 240 });
  try {
    const styles = await page.evaluate(() => ['stage', 'keys'].map((id) => getComputedStyle(document.getElementById(id)).touchAction));
    assert.deepEqual(styles, ['none', 'auto']);
    // The long-press menu: refused on the game, left alone on the text.
    const refused = await page.evaluate(() => ['screen', 'arrows', 'keys'].map((id) => {
      const e = new MouseEvent('contextmenu', { bubbles: true, cancelable: true });
      return !document.getElementById(id).dispatchEvent(e);
    }));
    assert.deepEqual(refused, [true, true, false]);
    // A finger dragged up on the picture does not scroll the page; on the text it does.
    const cdp = await page.createCDPSession();
    const drag = async (selector) => {
      await page.evaluate(() => window.scrollTo(0, 0));
      const { x, y } = await page.$eval(selector, (e) => {
        const r = e.getBoundingClientRect();
        return { x: r.left + 20, y: Math.min(r.top + r.height / 2, innerHeight - 10) };
      });
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ id: 0, x, y }] });
      for (let i = 1; i <= 10; ++i) {
        await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ id: 0, x, y: y - 12 * i }] });
        await page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));
      }
      await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
      await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
      return page.evaluate(() => window.scrollY);
    };
    assert.equal(await drag('#screen'), 0, 'the picture does not scroll the page');
    assert.ok(await drag('#recording') > 0, 'the text does');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});
