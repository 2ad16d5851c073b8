// The browser build in a real headless Chromium, served from loopback: the page loads to
// the desktop's load state, a key-driven session ends in the headless driver's state bit for
// bit, and the page plays in real time with keys, mouse and sounds.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const S = require('./support.js');

let env;
before(async () => { env = await S.start(); });
after(async () => { await S.stop(env || {}); });

const { assertSameState, checkRecording } = S;

test('the page loads and shows the headless load state', async () => {
  const { page, problems } = await S.openGame(env.browser, env.site.url);
  try {
    assert.equal(await page.title(), 'beachrally');
    assert.equal(await page.$eval('link[rel="icon"]', (l) => l.getAttribute('href')), 'favicon.ico');
    const menu = await page.$$eval('#menubar .title', (els) => els.map((e) => e.textContent));
    assert.deepEqual(menu, ['コマンド', '開始(Ctrl+Z)', '終了(Ctrl+X)', '一時停止(Ctrl+A)', 'リセット(Ctrl+S)']);
    const items = await page.$$eval('#MenuC-items li', (els) => els.map((e) => e.firstChild.textContent));
    assert.deepEqual(items, ['開始', '終了', '一時停止', 'リセット']);
    assert.match(await page.$eval('#keys', (e) => e.textContent), /Ctrl\+Z start/);

    const { printed, render } = S.simulate(['print']);
    assertSameState(await page.evaluate(() => BeachRally.state()), printed[0], 'state after load');
    const faults = S.compareFrames(await S.canvasPixels(page), render.pixels, S.captionsOf(printed[0]));
    assert.deepEqual(faults, [], 'canvas against the headless render');

    const fetched = env.site.log.filter((l) => / \/(favicon\.ico|[a-z]+\.wav) /.test(l));
    assert.ok(!fetched.some((l) => l.includes('.wav')), `no sound fetched before play: ${fetched}`);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// Drives the page pass by pass on its manual clock and writes the same session as a driver
// script: what the page was handed at each yield, then the step the event core runs there
// (a due Timer1) and the next pass's figure frames.
class Session {
  constructor(page) {
    this.page = page;
    this.script = [];
    this.logged = 0;
    this.now = 0;
    this.interval = 0;  // Timer1's, as the menu commands set it
    this.lastTick = 0;
    this.seen = [];  // the page's state after each pass, beside the driver's `print`
    this.pending = [];  // menu commands handed to the page, for its next yield
  }

  async handed() {
    const log = await this.page.evaluate(() => BeachRally.eventLog);
    const fresh = log.slice(this.logged);
    this.logged = log.length;
    this.script.push(...fresh);
    this.pending.push(...fresh.filter((l) => l.startsWith('menu ')));
    await this.page.evaluate(() => BeachRally.settled());
  }

  async key(name) { await this.page.keyboard.press(name); await this.handed(); }
  async down(name) { await this.page.keyboard.down(name); await this.handed(); }
  async up(name) { await this.page.keyboard.up(name); await this.handed(); }

  async ctrl(letter) {
    await this.page.keyboard.down('Control');
    await this.page.keyboard.press(letter);
    await this.page.keyboard.up('Control');
    await this.handed();
  }

  // The first Start before the loop runs: Timer1 ticks at its own 10 ms for the first
  // 100 ms, then Timer2's first tick enters the animation loop.
  async firstStart() {
    await this.ctrl('z');
    this.pending = [];
    this.interval = 10;
    await this.page.evaluate(() => BeachRally.advance(100));
    this.now += 100;
    this.script.push('step 10', 'anim', 'print');
    this.seen.push(await this.state());
    this.lastTick = this.now;
  }

  // One pass of the animation loop: its yield, then the next pass's frames.
  async pass() {
    await this.handed();
    await this.page.evaluate(() => BeachRally.advance(100));
    this.now += 100;
    // The yield: the commands first (Start restarts Timer1 from now), then a due tick.
    for (const line of this.pending) {
      if (line === 'menu start') { this.interval = 10; this.lastTick = this.now; }
      if (line === 'menu pause') this.interval = 0;
    }
    this.pending = [];
    if (this.interval > 0 && this.now - this.lastTick >= this.interval) {
      this.script.push('step');
      this.lastTick = this.now;
    }
    this.script.push('anim', 'print');
    this.seen.push(await this.state());
  }

  state() { return this.page.evaluate(() => BeachRally.state()); }
}

test('a key-driven session ends in the headless driver\'s state, sounds and pixels', async () => {
  const { page, problems } = await S.openGame(env.browser, `${env.site.url}?clock=manual`);
  try {
    const s = new Session(page);
    await s.firstStart();
    await s.key(' ');  // a new rally, served by the computer
    await s.pass();
    let shots = 0, trick = false, after = 0, held = null;
    const hold = async (key) => {
      if (held === key) return;
      if (held) await s.up(held);
      if (key) await s.down(key);
      held = key;
    };
    for (let i = 0; i < 1500 && after < 20; ++i) {
      const st = await s.state();
      const ballX = st['Shape1.Left'], me = st['Pic1.Left'];
      if (st['Shape1.FillColor'] === 255) {
        await hold(null);
        await s.key(shots % 2 ? 'x' : 'z');
        ++shots;
      } else if (st.Power > 5 && !trick) {
        await s.key('a');  // shove the ball's flight left: spends five of more than five points
        trick = true;
      } else if (!st.BallToComputer && ballX > 500) {
        // Meet the ball where it comes down, gliding toward it.
        if (ballX > me + 15) await hold('ArrowRight');
        else if (ballX < me - 15) await hold('ArrowLeft');
        else await hold(null);
      } else {
        await hold(null);
      }
      if (trick) ++after;
      await s.pass();
    }
    await hold(null);
    assert.ok(shots > 0, 'the player struck the ball');
    assert.ok(trick, `a trick was spent (after ${shots} shots)`);
    await s.ctrl('a');  // pause: the figures go on, nothing else moves
    for (let i = 0; i < 3; ++i) await s.pass();
    const paused = await s.state();
    assert.equal(paused['Timer1.Interval'], 0);
    await s.ctrl('s');  // reset
    await s.pass();
    await s.ctrl('z');  // and on again
    for (let i = 0; i < 5; ++i) await s.pass();

    const { printed, render, script } = S.simulate(s.script);
    assert.equal(printed.length, s.seen.length);
    // Pass by pass, so a difference shows where it began.
    for (let i = 0; i < printed.length; ++i) assertSameState(s.seen[i], printed[i], `after pass ${i} of ${script}`);
    const headless = printed[printed.length - 1];
    const browser = await s.state();
    assert.equal(browser.PlayerScore, 0, 'reset cleared the scores');
    const sounds = printed.flatMap((p) => p.sounds);
    assert.deepEqual(await page.evaluate(() => BeachRally.soundRequests), sounds, 'sound requests');
    assert.ok(sounds.includes('playEffect shot.wav') && sounds.includes('playEffect zuru.wav'), `${sounds}`);
    const faults = S.compareFrames(await S.canvasPixels(page), render.pixels, S.captionsOf(headless));
    assert.deepEqual(faults, [], 'canvas against the headless render');

    // The page's own recording of the same session replays to the same end.
    const { text } = await checkRecording(page);
    assert.equal(text.split('\n').filter((l) => l === 'step').length, s.script.filter((l) => l === 'step').length + 10,
      'the recording has every step (the first ten as single lines)');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('in real time: keys, the mouse menu, sounds in order, pause, reset, exit and play again', async () => {
  const logStart = env.site.log.length;
  const { page, problems } = await S.openGame(env.browser, env.site.url);
  try {
    const state = () => page.evaluate(() => BeachRally.state());
    const ctrl = async (letter) => {
      await page.keyboard.down('Control');
      await page.keyboard.press(letter);
      await page.keyboard.up('Control');
    };
    const until = async (what, test, ms = 15000) => {
      const end = Date.now() + ms;
      for (;;) {
        const st = await state();
        if (await test(st)) return st;
        if (Date.now() > end) assert.fail(`timed out waiting for ${what}`);
        await S.sleep(20);
      }
    };

    // Start from the menu with the mouse.
    await page.click('#MenuC-title');
    assert.equal(await page.$eval('#MenuC-items', (e) => e.hidden), false);
    await page.click('#MenuC1');
    assert.equal(await page.$eval('#MenuC-items', (e) => e.hidden), true);
    await until('Start', (st) => st['Timer1.Interval'] === 10 && st['Timer2.Interval'] === 100);
    await page.keyboard.press(' ');
    // Glide to meet the ball until it turns red, then strike.
    let held = null;
    await until('a red ball', async (st) => {
      const ballX = st['Shape1.Left'], me = st['Pic1.Left'];
      let want = null;
      if (st['Shape1.FillColor'] !== 255 && !st.BallToComputer && ballX > 500) {
        want = ballX > me + 15 ? 'ArrowRight' : ballX < me - 15 ? 'ArrowLeft' : null;
      }
      if (want !== held) {
        if (held) await page.keyboard.up(held);
        if (want) await page.keyboard.down(want);
        held = want;
      }
      return st['Shape1.FillColor'] === 255;
    });
    if (held) await page.keyboard.up(held);
    await page.keyboard.press('z');
    await until('the shot', (st) => st.BallToComputer && st.PlayerSwinging);
    await page.waitForFunction(() => BeachRally.soundRequests.includes('playEffect shot.wav'));
    const struck = await state();
    await until('the ball in flight', (st) => st['Shape1.Left'] !== struck['Shape1.Left']);
    await ctrl('a');
    const paused = await until('Pause', (st) => st['Timer1.Interval'] === 0 && st['Timer2.Interval'] === 0);
    await S.sleep(300);
    assert.equal((await state())['Shape1.Left'], paused['Shape1.Left'], 'the ball stays still while paused');
    await ctrl('s');
    await until('Reset', (st) => st.PlayerScore === 0 && st.ComputerScore === 0 && st.Power === 0);

    // The sounds were fetched from the page's folder in the order they were started.
    const fetches = await page.evaluate(() => BeachRally.soundFetches);
    assert.equal(fetches[0], 'shot.wav');
    const served = env.site.log.slice(logStart).filter((l) => l.endsWith('.wav 200')).map((l) => l.split(' ')[1].slice(1));
    assert.deepEqual(served, fetches);

    // A shot, a pause and a reset in real time, saved and replayed to the same bits.
    const { replayed } = await checkRecording(page);
    assert.ok(replayed.sounds.includes('playEffect shot.wav'));

    // Ctrl+X ends the game and says so; the page offers to play again.
    await ctrl('x');
    await page.waitForSelector('#ended:not([hidden])');
    assert.equal(await page.evaluate(() => BeachRally.isEnded()), true);
    await page.keyboard.press(' ');
    await Promise.all([page.waitForNavigation(), page.click('#again')]);
    await page.waitForFunction(() => BeachRally.firstFrameAt !== null && BeachRally.state() !== null);
    assert.equal((await state())['Timer1.Interval'], 0);
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

test('sounds: one voice; a missing or broken file is silence and frees the voice', async () => {
  // A copy of the site with shot.wav gone and drop.wav not a WAV at all.
  const fs = require('fs');
  const path = require('path');
  const { serve } = require('../../shell/web/serve.js');
  const dir = S.tmpFile('site');
  fs.cpSync(S.SITE, dir, { recursive: true });
  fs.rmSync(path.join(dir, 'shot.wav'));
  fs.writeFileSync(path.join(dir, 'drop.wav'), 'RIFF, but not really');
  const broken = await serve(dir);
  const { page, problems } = await S.openGame(env.browser, broken.url);
  try {
    await page.keyboard.press('Shift');  // the first key starts the audio
    const busyAfter = (name) => page.evaluate(async (n) => {
      BeachRally.soundStart(n);
      const started = BeachRally.soundBusy();
      for (let i = 0; i < 100 && BeachRally.soundBusy(); ++i) await new Promise((r) => setTimeout(r, 20));
      return { started, freed: !BeachRally.soundBusy() };
    }, name);
    // Fetching counts as playing; a file that is not there, or not a sound, is silence.
    assert.deepEqual(await busyAfter('shot.wav'), { started: true, freed: true });
    assert.deepEqual(await busyAfter('drop.wav'), { started: true, freed: true });
    // A real one plays for its length (a short effect), then frees the voice too.
    assert.deepEqual(await busyAfter('net.wav'), { started: true, freed: true });
    // A fanfare cuts off what plays.
    const cut = await page.evaluate(() => {
      BeachRally.soundStart('zuru.wav');
      BeachRally.soundStop();
      return BeachRally.soundBusy();
    });
    assert.equal(cut, false);
    // The page's own requests (the service worker's copies for offline play carry a query).
    assert.deepEqual(broken.log.filter((l) => /\.wav \d+$/.test(l)).slice(0, 3),
      ['GET /shot.wav 404', 'GET /drop.wav 200', 'GET /net.wav 200']);
    // The browser's own note of the 404 is expected; nothing else may be said.
    assert.deepEqual(problems.filter((p) => !/Failed to load resource.*404/.test(p)), []);
  } finally {
    await page.close();
    broken.server.closeAllConnections();  // the service worker's own, still open
    await new Promise((r) => broken.server.close(r));
  }
});
