// Installing and offline play: the manifest and the game's icons, the service worker that
// keeps the whole site (it controls the page after a reload), the page started again with
// the network gone, a WAV replaced on the server that plays new, and a new build whose
// worker replaces the old cache. Each test serves the site on its own address, so each
// starts with no worker and no cache.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const S = require('./support.js');
const { serve } = require('../../shell/web/serve.js');

let env;
before(async () => { env = await S.start(); });
after(async () => { await S.stop(env || {}); });

// The worker's version and lists, as the build wrote them into the site's sw.js.
function workerOf(dir) {
  const text = fs.readFileSync(path.join(dir, 'sw.js'), 'utf8');
  const list = (name) => JSON.parse(new RegExp(`const ${name} = (\\[.*\\]);`).exec(text)[1].replace(/'/g, '"'));
  return { version: /const VERSION = '([0-9a-f]+)';/.exec(text)[1], shell: list('SHELL'), sounds: list('SOUNDS') };
}

// Writes dir/sw.js again as the build does, from the files now in dir.
function rebuildWorker(dir) {
  const { shell, sounds } = workerOf(S.SITE);
  execFileSync('cmake', [`-DSITE=${dir}`, `-DTEMPLATE=${path.join(S.ROOT, 'shell/web/page/sw.js.in')}`,
    `-DSHELL=${shell.join(',')}`, `-DSOUNDS=${sounds.join(',')}`, '-P', path.join(S.ROOT, 'shell/web/service_worker.cmake')]);
  return workerOf(dir).version;
}

function copySite() {
  const dir = S.tmpFile('site');
  fs.cpSync(S.SITE, dir, { recursive: true });
  return dir;
}

// Opens the game, waits for its worker to be ready and reloads: the page is then served by it.
async function openControlled(url) {
  const opened = await S.openGame(env.browser, url);
  const { page } = opened;
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
  await page.reload({ waitUntil: 'load' });
  await S.waitForGame(page);
  return opened;
}

const fetchBytes = (page, name) => page.evaluate(async (n) => {
  try {
    const r = await fetch(n, { cache: 'no-cache' });
    const b = new Uint8Array(await r.arrayBuffer());
    let s = '';
    for (let i = 0; i < b.length; i += 0x8000) s += String.fromCharCode.apply(null, b.subarray(i, i + 0x8000));
    return { status: r.status, type: r.headers.get('content-type'), b64: btoa(s) };
  } catch (e) {
    return { error: e.message };
  }
}, name).then((r) => (r.error ? r : { ...r, bytes: Buffer.from(r.b64, 'base64') }));

const cacheContents = (page) => page.evaluate(async () => {
  const out = {};
  for (const key of await caches.keys()) {
    out[key] = (await (await caches.open(key)).keys()).map((r) => new URL(r.url).pathname).sort();
  }
  return out;
});

async function closeServer(site) {
  site.server.closeAllConnections();
  await new Promise((r) => site.server.close(r));
}

test('the manifest: the game\'s name, full screen and sideways, its icons at 192 and 512 and a maskable one', async () => {
  const { page, problems } = await S.openGame(env.browser, env.site.url);
  try {
    const cdp = await page.createCDPSession();
    const { errors, data } = await cdp.send('Page.getAppManifest');
    assert.deepEqual(errors, []);
    const m = JSON.parse(data);
    assert.equal(m.name, 'beachrally');
    assert.equal(m.short_name, 'beachrally');
    assert.equal(m.start_url, '.');
    assert.ok(['standalone', 'fullscreen'].includes(m.display), m.display);
    assert.equal(m.orientation, 'landscape');
    assert.match(m.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(m.background_color, /^#[0-9a-f]{6}$/);
    assert.deepEqual(m.icons.map((i) => `${i.sizes} ${i.purpose}`), ['192x192 any', '512x512 any', '512x512 maskable']);
    for (const icon of m.icons) {
      const got = await fetchBytes(page, icon.src);
      assert.equal(got.status, 200, icon.src);
      assert.equal(got.type, 'image/png');
      // The generator's own pictures (assets/), at the size the manifest says.
      assert.ok(got.bytes.equals(fs.readFileSync(path.join(S.ROOT, 'assets', icon.src))), `${icon.src} is assets/${icon.src}`);
      const file = S.tmpFile(icon.src);
      fs.writeFileSync(file, got.bytes);
      const png = S.readPng(file);
      assert.equal(`${png.width}x${png.height}`, icon.sizes);
      // A maskable icon is cut to the launcher's shape: it fills its square to the corners.
      // The others are the game's rounded tile.
      const alpha = got.bytes.readUInt8(25) === 6 ? cornerAlpha(file) : 255;
      assert.equal(alpha === 255, icon.purpose === 'maskable', `${icon.src}: corner alpha ${alpha}`);
    }
    assert.equal(await page.$eval('link[rel="manifest"]', (l) => l.getAttribute('href')), 'manifest.webmanifest');
    assert.deepEqual(problems, []);
  } finally {
    await page.close();
  }
});

// The top-left pixel's alpha of an RGBA PNG.
function cornerAlpha(file) {
  const zlib = require('zlib');
  const buf = fs.readFileSync(file);
  const idat = [];
  for (let at = 8; at < buf.length;) {
    const len = buf.readUInt32BE(at);
    if (buf.toString('ascii', at + 4, at + 8) === 'IDAT') idat.push(buf.subarray(at + 8, at + 8 + len));
    at += 12 + len;
  }
  // The first row's first pixel, which no PNG filter changes.
  return zlib.inflateSync(Buffer.concat(idat))[4];
}

test('a service worker keeps every file of the site and serves the page after a reload; then offline', async () => {
  const site = await serve(S.SITE);
  const { page, problems } = await openControlled(site.url);
  try {
    const worker = workerOf(S.SITE);
    assert.match(await page.evaluate(() => navigator.serviceWorker.controller.scriptURL), /\/sw\.js$/);
    // Chromium's own verdict: nothing stands in the way of installing it.
    const cdp = await page.createCDPSession();
    assert.deepEqual((await cdp.send('Page.getInstallabilityErrors')).installabilityErrors, []);
    const files = fs.readdirSync(S.SITE).filter((f) => f !== 'sw.js').map((f) => `/${f}`);
    assert.deepEqual(await cacheContents(page), { [`beachrally-${worker.version}`]: ['/', ...files].sort() });

    // The network gone: the server closed and the browser offline.
    await closeServer(site);
    await page.setOfflineMode(true);
    await page.reload({ waitUntil: 'load' });
    await S.waitForGame(page);
    const { printed, render } = S.simulate(['print']);
    S.assertSameState(await page.evaluate(() => BeachRally.state()), printed[0], 'the load state, offline');
    assert.deepEqual(S.compareFrames(await S.canvasPixels(page), render.pixels, S.captionsOf(printed[0])), [], 'the beach, offline');
    // The sounds come from the cache.
    const shot = await fetchBytes(page, 'shot.wav');
    assert.ok(shot.bytes && shot.bytes.equals(fs.readFileSync(path.join(S.SITE, 'shot.wav'))), 'shot.wav offline');
    // And the game plays: Start.
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => BeachRally.state()['Timer1.Interval'] === 10, { timeout: 5000 });
    // Offline, the browser's soft update of the worker fails; that is all that may be said.
    assert.deepEqual(problems.filter((p) => !/sw\.js|ERR_INTERNET_DISCONNECTED|ERR_CONNECTION_REFUSED/.test(p)), []);
  } finally {
    await page.setOfflineMode(false);
    await page.close();
  }
});

test('a WAV replaced on the server plays new, offline too; a new build\'s worker replaces the old cache', async () => {
  const dir = copySite();
  let site = await serve(dir);
  const port = new URL(site.url).port;
  const { page, problems } = await openControlled(site.url);
  try {
    const first = workerOf(dir).version;
    const net = fs.readFileSync(path.join(dir, 'net.wav'));
    fs.writeFileSync(path.join(dir, 'shot.wav'), net);
    assert.ok((await fetchBytes(page, 'shot.wav')).bytes.equals(net), 'the new shot.wav, from the server');
    await closeServer(site);
    assert.ok((await fetchBytes(page, 'shot.wav')).bytes.equals(net), 'offline, the copy last heard');

    // A new build: another page and a worker made from it, on the same address.
    fs.appendFileSync(path.join(dir, 'page.css'), '\n/* the next build */\n');
    const next = rebuildWorker(dir);
    assert.notEqual(next, first, 'a changed file makes a new version');
    site = await serve(dir, Number(port));
    await page.reload({ waitUntil: 'load' });
    await page.waitForFunction((v) => caches.keys().then((k) => k.length === 1 && k[0] === `beachrally-${v}`),
      { timeout: 10000, polling: 100 }, next);
    await page.reload({ waitUntil: 'load' });
    await S.waitForGame(page);
    const css = await fetchBytes(page, 'page.css');
    assert.match(css.bytes.toString(), /the next build/);
    assert.deepEqual(problems.filter((p) => !/ERR_CONNECTION_REFUSED/.test(p)), []);
  } finally {
    await page.close();
    await closeServer(site);
  }
});
