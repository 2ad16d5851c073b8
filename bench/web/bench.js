// Figures for the browser build, in headless Chromium from a loopback server: what the page
// loads (the sounds aside) and what its service worker then keeps for offline play, how soon
// its first frame is on the canvas (from the network and from the worker's cache), and its
// CPU while playing beside a minimal page that puts a whole frame on a canvas ten times a
// second, in a 1000 x 720 window (zoom 1) and in a 2560 x 1440 one (zoom 2).
//   node bench/web/bench.js [SITE_DIR]     (scripts/web.sh bench builds and runs it)
'use strict';
const fs = require('fs');
const path = require('path');
const ROOT = path.resolve(__dirname, '../..');
const puppeteer = require(path.join(ROOT, 'tests/web/node_modules/puppeteer-core'));
const { serve } = require(path.join(ROOT, 'shell/web/serve.js'));

const SITE = process.argv[2] || path.join(ROOT, 'build-web/site');
const LOADS = 7;
const PLAY_SECONDS = 10;

const WINDOW = { width: 1000, height: 720 };
const LARGE = { width: 2560, height: 1440 };

const median = (xs) => { const s = [...xs].sort((a, b) => a - b); return s[Math.floor(s.length / 2)]; };
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Seconds of the page's main thread at work, by the browser's own count.
async function busySeconds(page) {
  const cdp = await page.createCDPSession();
  await cdp.send('Performance.enable');
  const read = async () => {
    const { metrics } = await cdp.send('Performance.getMetrics');
    return metrics.find((m) => m.name === 'TaskDuration').value;
  };
  return read;
}

// CPU seconds of the whole browser (every process under it: page, compositor, GPU), from /proc.
function browserCpuSeconds(rootPid) {
  const tick = 100;  // USER_HZ on Linux
  const stats = new Map();
  for (const pid of fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = fs.readFileSync(`/proc/${pid}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(pid), { ppid: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch (e) { /* gone meanwhile */ }
  }
  const inTree = (pid) => { for (let p = pid; p > 1; p = (stats.get(p) || { ppid: 0 }).ppid) if (p === rootPid) return true; return false; };
  let total = 0;
  for (const [pid, s] of stats) if (inTree(pid)) total += s.cpu;
  return total / tick;
}

async function cpuShare(browser, url, prepare, viewport = WINDOW) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => (window.BeachRally ? BeachRally.firstFrameAt : window.firstFrameAt) !== null);
  if (prepare) await prepare(page);
  const read = await busySeconds(page);
  await sleep(1000);
  const pid = browser.process().pid;
  const t0 = await read(), c0 = browserCpuSeconds(pid), w0 = Date.now();
  await sleep(PLAY_SECONDS * 1000);
  const t1 = await read(), c1 = browserCpuSeconds(pid), w1 = Date.now();
  await page.close();
  const wall = (w1 - w0) / 1000;
  return { main: (t1 - t0) / wall, whole: (c1 - c0) / wall };
}

(async () => {
  const site = await serve(SITE);
  const floorSite = await serve(__dirname);
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--no-sandbox', '--disable-gpu', '--mute-audio'],
  });
  try {
    // 1. Bytes loaded, as the server sent them, without the sounds.
    const page = await browser.newPage();
    await page.setViewport(WINDOW);
    const sizes = {};
    page.on('response', async (r) => {
      const name = new URL(r.url()).pathname.slice(1) || 'index.html';
      if (!name.endsWith('.wav')) sizes[name] = (await r.buffer()).length;
    });
    await page.goto(site.url, { waitUntil: 'load' });
    await page.waitForFunction(() => BeachRally.firstFrameAt !== null);
    const cold = await page.evaluate(() => BeachRally.firstFrameAt);
    await sleep(300);
    await page.close();
    const total = Object.values(sizes).reduce((a, b) => a + b, 0);
    console.log(`page weight without the sounds: ${(total / 1024).toFixed(1)} KiB`);
    for (const [name, n] of Object.entries(sizes).sort((a, b) => b[1] - a[1])) console.log(`  ${name.padEnd(22)} ${(n / 1024).toFixed(1)} KiB`);
    // Fetched by the service worker once the page is up, for offline play.
    const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
    const kept = [...worker.matchAll(/'([a-z0-9.-]+\.[a-z]+)'/g)].map((m) => m[1]).filter((n, i, all) => all.indexOf(n) === i);
    const keptBytes = kept.reduce((sum, n) => sum + fs.statSync(path.join(SITE, n)).size, 0);
    console.log(`kept by the service worker for offline play: ${(keptBytes / 1024).toFixed(1)} KiB in ${kept.length} files ` +
      `(the sounds included), fetched once after the first frame`);

    // 2. First frame after navigation, each load in a fresh page (the browser warm): from the
    // network (the worker bypassed, as on a first visit) and from the worker's cache.
    const firstFrames = async (bypass) => {
      const firsts = [];
      for (let i = 0; i < LOADS; ++i) {
        const p = await browser.newPage();
        await p.setViewport(WINDOW);
        await p.setBypassServiceWorker(bypass);
        await p.goto(site.url, { waitUntil: 'load' });
        await p.waitForFunction(() => BeachRally.firstFrameAt !== null);
        firsts.push(await p.evaluate(() => BeachRally.firstFrameAt));
        await p.close();
      }
      return `median ${median(firsts).toFixed(0)} ms, range ${Math.min(...firsts).toFixed(0)}-${Math.max(...firsts).toFixed(0)} ms`;
    };
    console.log(`first frame after navigation, from the network: ${await firstFrames(true)} over ${LOADS} loads; ` +
      `${cold.toFixed(0)} ms as the browser's first page`);
    console.log(`first frame after navigation, from the service worker's cache: ${await firstFrames(false)} over ${LOADS} loads`);

    // 3. CPU while playing: Start, a rally served, the computer and the figures at work.
    const play = async (p) => {
      await p.keyboard.down('Control');
      await p.keyboard.press('z');
      await p.keyboard.up('Control');
      await p.keyboard.press(' ');
    };
    const game = await cpuShare(browser, site.url, play);
    const floor = await cpuShare(browser, `${floorSite.url}floor.html`);
    const large = await cpuShare(browser, site.url, play, LARGE);
    const pct = (x) => `${(x * 100).toFixed(2)} %`;
    console.log(`CPU while playing, the page's main thread: game ${pct(game.main)}, minimal canvas page ` +
      `${pct(floor.main)}, ratio ${(game.main / floor.main).toFixed(2)}`);
    console.log(`CPU while playing, the whole browser: game ${pct(game.whole)}, minimal canvas page ` +
      `${pct(floor.whole)}, ratio ${(game.whole / floor.whole).toFixed(2)}`);
    console.log(`CPU while playing at zoom 2 (2560 x 1440): main thread ${pct(large.main)}, whole browser ${pct(large.whole)}`);
  } finally {
    await browser.close();
    site.server.close();
    floorSite.server.close();
  }
})().catch((e) => { console.error(e); process.exit(1); });
