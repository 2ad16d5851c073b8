// EXTENSION: on-screen keys for touch screens: each button carries the virtual-key code it
// presses (data-key) and acts exactly as that key, down when touched and up when the finger
// lifts or slides off it, several at once (glide and strike). Shown on a device with touch,
// or when asked for (?touch=1, or the "On-screen keys" button); ?touch=0 hides them.
'use strict';

(function () {
  const stage = document.getElementById('stage');
  const toggle = document.getElementById('touch-toggle');
  const params = new URLSearchParams(location.search);

  // --- pressing ---------------------------------------------------------------------------
  const held = new Map();     // pointer id -> the button it holds down
  const holders = new Map();  // button -> how many pointers hold it
  const touching = new Set(); // pointers down on the stage (a finger arrives over a key before it is down)

  function press(button, pointerId) {
    held.set(pointerId, button);
    const n = holders.get(button) || 0;
    holders.set(button, n + 1);
    // A second finger on a held key is no new press: the key is already down.
    if (n > 0) return;
    button.classList.add('pressed');
    BeachRally.pressKey(Number(button.dataset.key), true);
  }

  function release(pointerId) {
    const button = held.get(pointerId);
    if (!button) return;
    held.delete(pointerId);
    const n = holders.get(button) - 1;
    if (n > 0) {
      holders.set(button, n);
      return;
    }
    holders.delete(button);
    button.classList.remove('pressed');
    BeachRally.pressKey(Number(button.dataset.key), false);
  }

  const keyAt = (target) => (target instanceof Element ? target.closest('[data-key]') : null);

  stage.addEventListener('pointerdown', (e) => {
    touching.add(e.pointerId);
    const button = keyAt(e.target);
    if (!button) return;
    e.preventDefault();
    // A touch is held by the element it began on until lifted; let go, so that sliding off
    // the key is seen and releases it.
    if (button.hasPointerCapture(e.pointerId)) button.releasePointerCapture(e.pointerId);
    release(e.pointerId);
    press(button, e.pointerId);
  });
  // Sliding off a key releases it; sliding onto another presses that one (a thumb rocking
  // between the arrows).
  stage.addEventListener('pointerout', (e) => {
    const button = keyAt(e.target);
    if (button && held.get(e.pointerId) === button && !button.contains(e.relatedTarget)) release(e.pointerId);
  });
  stage.addEventListener('pointerover', (e) => {
    const button = keyAt(e.target);
    if (button && touching.has(e.pointerId) && !held.has(e.pointerId)) press(button, e.pointerId);
  });
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, (e) => {
      touching.delete(e.pointerId);
      release(e.pointerId);
    });
  }
  // Keys left down when the page loses the focus would stay down for good.
  window.addEventListener('blur', () => {
    touching.clear();
    for (const id of [...held.keys()]) release(id);
  });

  // The browser's long-press menu and pinch gestures, on the game only.
  stage.addEventListener('contextmenu', (e) => e.preventDefault());
  for (const type of ['gesturestart', 'gesturechange', 'gestureend', 'selectstart']) {
    stage.addEventListener(type, (e) => e.preventDefault());
  }

  // --- shown or not -----------------------------------------------------------------------
  function hasTouch() {
    return (window.matchMedia && window.matchMedia('(pointer: coarse)').matches) || navigator.maxTouchPoints > 0;
  }
  function show(shown) {
    if (!shown) for (const id of [...held.keys()]) release(id);
    toggle.setAttribute('aria-pressed', shown ? 'true' : 'false');
    BeachRally.fit.showKeys(shown);
  }
  const asked = params.get('touch');
  show(asked === '1' ? true : asked === '0' ? false : hasTouch());
  toggle.addEventListener('click', () => {
    show(!BeachRally.fit.keysShown());
    toggle.blur();  // Enter and Space are the game's again
  });
})();
