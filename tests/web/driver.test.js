// The browser build's compiler and maths library compute the desktop's bits: the headless
// driver built by emscripten (run by node) prints what the desktop's prints, byte for byte,
// for every scenario and fuzz seed and for long random sessions.
'use strict';
const { test } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('fs');
const path = require('path');
const { execFileSync } = require('child_process');
const S = require('./support.js');

const WASM_DRIVER = process.env.BEACHRALLY_WASM_SIM || path.join(S.ROOT, 'build-web/driver/beachrally-sim.js');

function both(script) {
  const desktop = execFileSync(path.join(S.BIN, 'beachrally-sim'), [script], { encoding: 'utf8', maxBuffer: 1 << 28 });
  const browser = execFileSync(process.execPath, [WASM_DRIVER, script], { encoding: 'utf8', maxBuffer: 1 << 28 });
  return { desktop, browser };
}

function firstDifference(a, b) {
  const x = a.split('\n'), y = b.split('\n');
  for (let i = 0; i < Math.max(x.length, y.length); ++i) {
    if (x[i] !== y[i]) return `line ${i + 1}:\n  desktop ${x[i]}\n  browser ${y[i]}`;
  }
  return null;
}

test('the scenarios and fuzz seeds print the same in both builds', () => {
  const dirs = ['tests/scenarios', 'tests/fuzz/corpus/script'].map((d) => path.join(S.ROOT, d));
  const scripts = dirs.flatMap((d) => fs.readdirSync(d).filter((f) => f.endsWith('.sim')).map((f) => path.join(d, f)));
  assert.ok(scripts.length >= 5);
  for (const script of scripts) {
    const { desktop, browser } = both(script);
    assert.equal(firstDifference(desktop, browser), null, script);
  }
});

// splitmix32-style generator: the same sessions on every run.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x9E3779B9) >>> 0;
    let z = s;
    z = Math.imul(z ^ (z >>> 16), 0x85EBCA6B) >>> 0;
    z = Math.imul(z ^ (z >>> 13), 0xC2B2AE35) >>> 0;
    return ((z ^ (z >>> 16)) >>> 0) / 4294967296;
  };
}

// Random play: all ten keys pressed and released at random, now and then a reset, a new
// client width or an animation pass, steps between, the state printed every few lines.
function randomSession(seed, lines) {
  const r = random(seed);
  const keys = [32, 37, 38, 39, 40, 65, 68, 83, 88, 90];
  const out = ['menu start'];
  for (let i = 0; i < lines; ++i) {
    const x = r();
    if (x < 0.15) out.push(`key down ${keys[Math.floor(r() * keys.length)]}`);
    else if (x < 0.25) out.push(`key up ${keys[Math.floor(r() * keys.length)]}`);
    else if (x < 0.26) out.push('menu reset');
    else if (x < 0.265) out.push(`width ${300 + Math.floor(r() * 1100)}`);
    else if (x < 0.3) out.push('anim');
    out.push(`step ${1 + Math.floor(r() * 5)}`);
    if (i % 10 === 0) out.push('print');
  }
  return out.join('\n') + '\n';
}

test('long random sessions print the same in both builds', () => {
  for (const seed of [1, 2, 3, 4]) {
    const script = S.tmpFile(`random-${seed}.sim`);
    fs.writeFileSync(script, randomSession(seed, 30000));
    const { desktop, browser } = both(script);
    assert.ok(desktop.split('\n').length > 3000);
    assert.equal(firstDifference(desktop, browser), null, `${script}`);
  }
});
