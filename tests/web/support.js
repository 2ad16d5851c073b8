// What the browser tests share: where the builds are, the loopback server, Chromium, the
// headless tools of the desktop build, and pixel comparison that leaves the captions to
// each side's own text.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const assert = require('node:assert/strict');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');
const { serve } = require('../../shell/web/serve.js');

const ROOT = path.resolve(__dirname, '../..');
const SITE = process.env.BEACHRALLY_SITE || path.join(ROOT, 'build-web/site');
const BIN = process.env.BEACHRALLY_BIN || path.join(ROOT, 'build/bin');
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const WIDTH = 933;
const HEIGHT = 595;

// `args`: more of Chromium's switches (a real device pixel ratio, say).
async function start(args = []) {
  for (const f of ['index.html', 'beachrally.js', 'beachrally.wasm']) {
    if (!fs.existsSync(path.join(SITE, f))) throw new Error(`${SITE}/${f} missing: run scripts/web.sh build first`);
  }
  const site = await serve(SITE);
  const browser = await puppeteer.launch({
    executablePath: CHROMIUM,
    headless: true,
    // Root in a container has no sandbox to give; the page is our own, from loopback.
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio', ...args],
  });
  return { site, browser };
}

async function stop({ site, browser }) {
  if (browser) await browser.close();
  if (site) await new Promise((r) => site.server.close(r));
}

// A fresh page on the game, its first frame on the canvas. `viewport` is a window size
// (with deviceScaleFactor, isMobile and hasTouch for a phone or tablet).
async function openGame(browser, url, viewport = { width: 1000, height: 720 }) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (e) => problems.push(`page error: ${e.message}`));
  page.on('console', (m) => { if (m.type() === 'error' || m.type() === 'warning') problems.push(`console: ${m.text()}`); });
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  await waitForGame(page);
  return { page, problems };
}

async function waitForGame(page) {
  await page.waitForFunction(() => window.BeachRally && BeachRally.firstFrameAt !== null && BeachRally.state() !== null,
    { timeout: 15000 });
  await page.evaluate(() => BeachRally.settled());
}

// The canvas as it is now (or, saved, as it was when the recording was saved), at its own
// size: { width, height, pixels } with pixels 0xRRGGBB row by row.
async function canvasImage(page, saved = false) {
  const { b64, width, height } = await page.evaluate((fromSave) => {
    const c = document.getElementById('screen');
    const image = fromSave ? BeachRally.saved.frame : c.getContext('2d').getImageData(0, 0, c.width, c.height);
    const data = image.data;
    let s = '';
    for (let i = 0; i < data.length; i += 0x8000) s += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
    return { b64: btoa(s), width: image.width, height: image.height };
  }, saved);
  return { width, height, pixels: rgbaToPixels(Buffer.from(b64, 'base64'), width, height, 4) };
}

// The canvas's pixels in the game's own 933 x 595 (one of each zoom x zoom block).
async function canvasPixels(page, saved = false) {
  const image = await canvasImage(page, saved);
  const zoom = image.width / WIDTH;
  if (zoom === 1) return image.pixels;
  const out = new Uint32Array(WIDTH * HEIGHT);
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) out[y * WIDTH + x] = image.pixels[(y * zoom) * image.width + x * zoom];
  }
  return out;
}

// What the screen shows, in screen pixels: { width, height, pixels }.
async function screenImage(page) {
  const file = tmpFile('screen.png');
  await page.screenshot({ path: file, captureBeyondViewport: false });
  return readPng(file);
}

function rgbaToPixels(bytes, width, height, channels) {
  const out = new Uint32Array(width * height);
  for (let i = 0; i < width * height; ++i) {
    const p = i * channels;
    out[i] = (bytes[p] << 16) | (bytes[p + 1] << 8) | bytes[p + 2];
  }
  return out;
}

// Just enough PNG for the headless render's output: 8-bit RGB or RGBA, not interlaced.
function readPng(file) {
  const buf = fs.readFileSync(file);
  let at = 8;
  let width = 0, height = 0, colourType = 0;
  const idat = [];
  while (at < buf.length) {
    const len = buf.readUInt32BE(at);
    const type = buf.toString('ascii', at + 4, at + 8);
    const data = buf.subarray(at + 8, at + 8 + len);
    if (type === 'IHDR') {
      width = data.readUInt32BE(0);
      height = data.readUInt32BE(4);
      colourType = data[9];
      if (data[8] !== 8 || data[12] !== 0 || (colourType !== 2 && colourType !== 6)) throw new Error(`${file}: PNG kind not read here`);
    } else if (type === 'IDAT') {
      idat.push(data);
    }
    at += 12 + len;
  }
  const channels = colourType === 6 ? 4 : 3;
  const raw = zlib.inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
    for (let x = 0; x < stride; ++x) {
      const a = x >= channels ? pixels[y * stride + x - channels] : 0;
      const b = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const c = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let v = line[x];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      pixels[y * stride + x] = v & 0xFF;
    }
  }
  return { width, height, pixels: rgbaToPixels(pixels, width, height, channels) };
}

function tmpFile(name) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'beachrally-web-'));
  return path.join(dir, name);
}

// The desktop build's headless driver and renderer on a script.
function simulate(scriptLines) {
  const script = tmpFile('session.sim');
  fs.writeFileSync(script, scriptLines.join('\n') + '\n');
  const out = execFileSync(path.join(BIN, 'beachrally-sim'), [script], { encoding: 'utf8' });
  const png = tmpFile('render.png');
  execFileSync(path.join(BIN, 'beachrally-render'), [png, script], { stdio: 'ignore' });
  return { printed: out.trim().split('\n').map((l) => JSON.parse(l)), render: readPng(png), script };
}

// The label boxes, widened by what a caption may spill past them: the browser draws its own
// text, so inside these only the caption's presence and colour are compared.
const LABELS = {
  Label3: { box: [664, 38, 62, 25], colour: 0xFF0000 },
  Label2: { box: [432.5, 116, 81, 35], colour: 0x000000 },
  Label1: { box: [468.5, 38, 16, 33], colour: 0x000000 },
  Label5: { box: [303, 156, 340, 36], colour: 0x000000 },
  Label17: { box: [550, 38, 26, 25], colour: 0x000000 },
  Label16: { box: [379, 38, 24, 26], colour: 0x000000 },
};
const SPILL = 14;

function captionArea(name) {
  const [l, t, w, h] = LABELS[name].box;
  const x0 = Math.max(0, Math.floor(l) - SPILL), y0 = Math.max(0, Math.floor(t) - SPILL);
  return { x0, y0, x1: Math.min(WIDTH, Math.floor(l) + w + SPILL), y1: Math.min(HEIGHT, Math.floor(t) + h + SPILL) };
}

function inCaption(x, y) {
  for (const name of Object.keys(LABELS)) {
    const a = captionArea(name);
    if (x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1) return true;
  }
  return false;
}

function hex(c) { return `#${c.toString(16).padStart(6, '0')}`; }

// Every pixel outside the caption areas equal; in each caption area, a caption in its colour
// on both sides when it has text, and on neither when it has none. Returns what differs.
// `core`: the fewest fully covered pixels a shown caption has (see checkRecording).
function compareFrames(browser, headless, captions, core = 8) {
  const faults = [];
  let outside = 0;
  for (let y = 0; y < HEIGHT; ++y) {
    for (let x = 0; x < WIDTH; ++x) {
      if (inCaption(x, y)) continue;
      const i = y * WIDTH + x;
      if (browser[i] !== headless[i]) {
        if (outside++ < 5) faults.push(`pixel ${x},${y}: browser ${hex(browser[i])}, headless ${hex(headless[i])}`);
      }
    }
  }
  if (outside > 5) faults.push(`... ${outside} pixels differ outside the captions`);
  for (const [name, { colour }] of Object.entries(LABELS)) {
    const a = captionArea(name);
    const count = (frame) => {
      let n = 0;
      for (let y = a.y0; y < a.y1; ++y) for (let x = a.x0; x < a.x1; ++x) if (frame[y * WIDTH + x] === colour) ++n;
      return n;
    };
    const b = count(browser), h = count(headless);
    const shown = captions[name] !== '';
    // Glyph strokes at these sizes have a core of fully covered pixels in any face.
    if (shown && (b < core || h < 8)) {
      faults.push(`${name} "${captions[name]}": ${b} browser and ${h} headless pixels in ${hex(colour)}`);
    }
    if (!shown) {
      for (let y = a.y0; y < a.y1; ++y) {
        for (let x = a.x0; x < a.x1; ++x) {
          const i = y * WIDTH + x;
          if (browser[i] !== headless[i] && !otherCaptionAt(name, x, y, captions)) {
            faults.push(`${name} is empty but differs at ${x},${y}`);
            y = a.y1;
            break;
          }
        }
      }
    }
  }
  return faults;
}

// Whether (x, y) of one caption's area also lies in another caption's area that has text.
function otherCaptionAt(name, x, y, captions) {
  return Object.keys(LABELS).some((other) => {
    if (other === name || captions[other] === '') return false;
    const a = captionArea(other);
    return x >= a.x0 && x < a.x1 && y >= a.y0 && y < a.y1;
  });
}

function captionsOf(state) {
  const out = {};
  for (const name of Object.keys(LABELS)) out[name] = name === 'Label1' ? '-' : state[`${name}.Caption`];
  return out;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Clicks the page's "Save the recording" link and returns the file the browser saved.
async function saveRecording(page) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'beachrally-download-'));
  const cdp = await page.createCDPSession();
  await cdp.send('Browser.setDownloadBehavior', { behavior: 'allow', downloadPath: dir });
  await page.click('#save');
  const file = path.join(dir, 'beachrally-session.sim');
  for (let i = 0; i < 200 && !fs.existsSync(file); ++i) await sleep(25);
  await sleep(50);
  if (!fs.existsSync(file)) throw new Error('the recording was not saved');
  return { file, text: fs.readFileSync(file, 'utf8') };
}

// A recording replayed by the desktop's headless driver and renderer.
function replay(file) {
  const out = execFileSync(path.join(BIN, 'beachrally-sim'), [file], { encoding: 'utf8' });
  const png = tmpFile('replay.png');
  execFileSync(path.join(BIN, 'beachrally-render'), [png, file], { stdio: 'ignore' });
  return { lines: out.trim().split('\n'), render: readPng(png) };
}

// The page's JSON against the driver's: every key the same, except FrameStart, which is the
// clock's reading at a pass (the driver's `anim` reads no clock), and the sound list, which
// the page keeps beside it.
function assertSameState(browserState, headlessState, where) {
  const b = { ...browserState }, h = { ...headlessState };
  for (const o of [b, h]) {
    delete o.FrameStart;
    delete o.sounds;
    delete o.sounds_left_off;
  }
  assert.deepEqual(b, h, where);
}

// The page's session saved as a recording and replayed by the desktop's driver: the same
// state bit for bit (the recording's own closing comment too), the same sound requests, and
// the same pixels outside the captions.
// `core`: as compareFrames's, for the page's side. At a pixel ratio above 1 the browser draws
// text without hinting, and the score's hyphen is one row of six full pixels, not two.
async function checkRecording(page, { core = 8 } = {}) {
  const { file, text } = await saveRecording(page);
  const { state: stateNow, sounds: soundsNow } = await page.evaluate(() => BeachRally.saved);
  const pixelsNow = await canvasPixels(page, true);
  const lines = text.trimEnd().split('\n');
  assert.match(lines[0], /^# beachrally recording/);
  const { lines: printed, render } = replay(file);
  const last = printed[printed.length - 1];
  assert.equal(`# ${last}`, lines[lines.length - 1], `the recording's closing state is the replay's (${file})`);
  const replayed = JSON.parse(last);
  const { sounds, sounds_left_off: _, ...rest } = replayed;
  assert.deepEqual({ ...stateNow, sounds: undefined }, { ...rest, sounds: undefined }, `state after replaying ${file}`);
  assert.deepEqual(sounds, soundsNow.slice(0, 1000), 'sound requests');
  assert.deepEqual(compareFrames(pixelsNow, render.pixels, captionsOf(replayed), core), [], `canvas against the replay's render (${file})`);
  return { text, replayed };
}

module.exports = {
  ROOT, SITE, BIN, WIDTH, HEIGHT, LABELS, start, stop, openGame, waitForGame, canvasImage, canvasPixels,
  screenImage, readPng, simulate, compareFrames, captionsOf, sleep, tmpFile, saveRecording, replay,
  assertSameState, checkRecording,
};
