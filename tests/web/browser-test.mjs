// Plays the browser build of Boilerworks in headless Chromium the way a player on a phone
// does: touches on the canvas, a reload, a start with the network gone, a new build taken
// at the next start, two frame rates, two phone sizes, the page going to the background, a
// browser that refuses storage. It serves build-web/site itself, prints one line per check
// and exits 0 only when every check passed. Screenshots for a person go to BOILERWORKS_WEB_SHOTS
// (default build-web/shots/); on a failure the state object is printed and the screen saved.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { launchPipeBrowser } from './cdp-pipe.mjs';
import { serveSite } from '../../web/serve-site.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..', '..');
const siteDir = path.resolve(process.env.BOILERWORKS_WEB_SITE || path.join(repo, 'build-web', 'site'));
const shotsDir = path.resolve(process.env.BOILERWORKS_WEB_SHOTS || path.join(repo, 'build-web', 'shots'));
const chromiumPath = process.env.BOILERWORKS_CHROMIUM || '/usr/bin/chromium';
// Software WebGL 2: headless Chromium has no GPU here.
const chromiumArgs = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'];
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
const smallPhone = { viewport: { width: 360, height: 800 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
// The canvas draws at most this many pixels a CSS pixel (WebCanvas::kMaxPixelRatio).
const maxPixelRatio = 2;
// The smallest touch target, in CSS pixels, of every control on show.
const smallestControl = 44;

// A tap takes this share of a crack's spawn hp (the game's own tuning).
const tapShare = JSON.parse(fs.readFileSync(path.join(repo, 'assets', 'tuning', 'input.json'), 'utf8'))
  .tapDamageOnCrackHpPercent;

// The upgrade panel as the scene lays it out on the 1080 x 1920 reference canvas: five fixed
// slots in this order side by side 216 units apart, centred on a panel anchored at the bottom
// centre, the panel's centre ui.panelY units above the bottom edge (Merge's slot holds its
// button only while a merge is offered, a placeholder otherwise). The canvas scales the
// reference by min(width / 1080, height / 1920).
const reference = { width: 1080, height: 1920 };
const buttonOrder = ['AddWelder', 'Merge', 'AddRoute', 'Sell', 'Income'];
const buttonSpacing = 216;

// Money that may land between two reads of the state: crack rewards paid by the welders
// while the test was busy. Two of them at most in the short gaps where it is allowed.
const rewardSlack = 10;
// Fill units the tank may have moved between two reads of it: a second and a half of filling.
const waterSlack = 1.5;

const firstFrameTimeout = 60_000;
// How long a check waits for the game to react (a frame, a tap's damage, a sale): long
// enough for software rendering on a small, busy machine, where one frame can take a
// large part of a second. A check waits for the event itself and only fails at this deadline.
const reactionTimeout = 30_000;
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// ---------------------------------------------------------------------------------------
// Reporting

const tally = { passed: 0, failed: 0 };
const figures = [];

class CheckFailed extends Error {}

function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  if (ok) {
    tally.passed += 1;
  } else {
    tally.failed += 1;
    throw new CheckFailed(name);
  }
}

function figure(text) {
  figures.push(text);
  console.log(`     figure: ${text}`);
}

// A view is what a failure report can look at: the game's state and the screen.
function playwrightView(page) {
  return { state: () => readState(page), screenshot: (file) => page.screenshot({ path: file }) };
}

async function reportFailure(name, view) {
  if (!view) return;
  const slug = name.toLowerCase().replace(/[^a-z0-9]+/g, '-').replace(/^-|-$/g, '');
  try {
    console.log(`     state: ${JSON.stringify(await view.state())}`);
  } catch (error) {
    console.log(`     state: unavailable (${error.message.split('\n')[0]})`);
  }
  try {
    const file = path.join(shotsDir, `failure-${slug}.png`);
    await view.screenshot(file);
    console.log(`     screenshot: ${file}`);
  } catch (error) {
    console.log(`     screenshot: unavailable (${error.message.split('\n')[0]})`);
  }
}

// Runs one step; a failed check or an error ends the step and is reported with the view.
async function step(name, view, body) {
  const started = Date.now();
  try {
    await body();
    console.log(`     time: ${name} ${((Date.now() - started) / 1000).toFixed(1)} s`);
    return true;
  } catch (error) {
    if (!(error instanceof CheckFailed)) {
      tally.failed += 1;
      console.log(`FAIL ${name}: ${error.message.split('\n')[0]}`);
    }
    await reportFailure(name, view);
    return false;
  }
}

// ---------------------------------------------------------------------------------------
// The page

// Runs in every test page before its scripts: what localStorage held when the page started,
// when the first frame came (ms from navigation start), how many animation frames the
// browser has offered and the longest wait between two of them.
function pageProbe() {
  const probe = { storageAtStart: null, firstFrameMs: null, frames: 0, lastFrameAt: null, longestGapMs: 0 };
  window.__boilerworksProbe = probe;
  try {
    const saved = {};
    for (let i = 0; i < window.localStorage.length; ++i) {
      const key = window.localStorage.key(i);
      saved[key] = window.localStorage.getItem(key);
    }
    probe.storageAtStart = saved;
  } catch {
    // no storage: left null
  }
  const playing = new MutationObserver(() => {
    if (document.body && document.body.classList.contains('playing')) {
      probe.firstFrameMs = performance.now();
      playing.disconnect();
    }
  });
  playing.observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
  const count = (at) => {
    probe.frames += 1;
    if (probe.lastFrameAt !== null) probe.longestGapMs = Math.max(probe.longestGapMs, at - probe.lastFrameAt);
    probe.lastFrameAt = at;
    requestAnimationFrame(count);
  };
  requestAnimationFrame(count);
}

// Lets the test hold the page's animation frames to one every window.__frameMs ms (0: every
// frame the browser offers), as a slow phone draws. Every callback of a frame that is let
// through runs in it, so the game and the probe count the same frames.
function frameRateLimit() {
  window.__frameMs = 0;
  const offer = window.requestAnimationFrame.bind(window);
  let chosen = -Infinity;
  window.requestAnimationFrame = (callback) => offer(function wait(now) {
    if (window.__frameMs > 0 && now !== chosen) {
      if (now - chosen < window.__frameMs - 1) return offer(wait);
      chosen = now;
    }
    return callback(now);
  });
}

// Errors a player never sees but a broken page shows: uncaught exceptions, console errors,
// failed requests. The browser asks for /favicon.ico on its own; the site has none.
function watchPage(page) {
  const problems = [];
  const isFavicon = (url) => /\/favicon\.ico$/.test(url || '');
  page.on('pageerror', (error) => problems.push(`uncaught: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error' && !isFavicon(message.location().url)) problems.push(`console: ${message.text()}`);
  });
  page.on('response', (response) => {
    if (response.status() >= 400 && !isFavicon(response.url())) {
      problems.push(`HTTP ${response.status()} ${response.url()}`);
    }
  });
  page.on('requestfailed', (request) => {
    if (!isFavicon(request.url())) problems.push(`request failed: ${request.url()} ${request.failure()?.errorText}`);
  });
  return problems;
}

function checkNoProblems(name, problems, state) {
  const errors = (state?.log || []).filter((line) => line.level === 'Error').map((line) => `game log: ${line.text}`);
  const all = [...problems, ...errors];
  check(name, all.length === 0, all.length ? all.slice(0, 5).join('; ') : 'no uncaught errors, console errors, failed requests or logged errors');
}

const readState = (page) => page.evaluate(() => window.boilerworksState());

async function waitForState(page, predicate, timeoutMs, what) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const state = await readState(page);
    if (state && predicate(state)) return state;
    if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
    await sleep(50);
  }
}

// Waits for what only game time brings (a crack, water to sell): the budget is in game
// seconds, so a page that draws slowly waits as long as it needs; only a game that stops
// stepping fails on the wall clock. `step`, when given, plays a move between two reads.
async function waitForGame(page, predicate, gameSeconds, what, step = null) {
  let state = await readState(page);
  const startTime = state.time;
  let lastFrame = state.frame;
  let lastProgress = Date.now();
  for (;;) {
    if (state && predicate(state)) return state;
    if (state.time > startTime + gameSeconds) throw new Error(`not reached in ${gameSeconds} s of game time: ${what}`);
    if (state.frame !== lastFrame) {
      lastFrame = state.frame;
      lastProgress = Date.now();
    } else if (Date.now() - lastProgress > reactionTimeout) {
      throw new Error(`the game stopped stepping while waiting for ${what}`);
    }
    if (step) await step(state);
    await sleep(step ? 60 : 50);
    state = await readState(page);
  }
}

async function waitForFirstFrame(page) {
  await page.waitForFunction(() => document.body && document.body.classList.contains('playing'), null,
    { timeout: firstFrameTimeout, polling: 20 });
  const ms = await page.evaluate(() => window.__boilerworksProbe.firstFrameMs);
  if (typeof ms !== 'number') throw new Error('the page reported no first frame');
  return ms;
}

// The canvas on the page: its rectangle in CSS pixels and its drawing surface in device
// pixels, which is where the state's screen points are.
function canvasGeometry(page) {
  return page.evaluate(() => {
    const canvas = document.getElementById('canvas');
    const rect = canvas.getBoundingClientRect();
    return {
      left: rect.left, top: rect.top, cssWidth: rect.width, cssHeight: rect.height,
      width: canvas.width, height: canvas.height, dpr: window.devicePixelRatio,
    };
  });
}

const toPage = (g, [x, y]) => [g.left + (x * g.cssWidth) / g.width, g.top + (y * g.cssHeight) / g.height];

async function tapCanvas(page, point) {
  const [x, y] = toPage(await canvasGeometry(page), point);
  await page.touchscreen.tap(x, y);
}

function buttonPoint(g, state, type) {
  const scale = Math.min(g.width / reference.width, g.height / reference.height);
  if (!state.upgrades[type].active) throw new Error(`the ${type} button is not on show`);
  const offset = buttonOrder.indexOf(type) - (buttonOrder.length - 1) / 2;
  return [g.width / 2 + offset * buttonSpacing * scale, g.height - state.ui.panelY * scale];
}

// The panel slides up when a game starts: a button is tapped once it has come to rest.
// At rest means unmoved over a frame: two reads of the same frame say nothing.
async function settledPanel(page) {
  let last = null;
  const deadline = Date.now() + reactionTimeout;
  for (;;) {
    const state = await readState(page);
    if (last !== null && state.frame > last.frame) {
      if (state.ui.panelY === last.ui.panelY && state.ui.panelY > 0) return state;
      last = state;
    } else if (last === null) {
      last = state;
    }
    if (Date.now() > deadline) throw new Error(`the upgrade panel did not come to rest (panelY ${state.ui.panelY})`);
    await sleep(50);
  }
}

// The game has stepped at least `frames` frames past the state `from`.
const framesAfter = (page, from, frames, what) =>
  waitForState(page, (s) => s.frame >= from.frame + frames && s.time > from.time, reactionTimeout, what);

// The game's clock has run `seconds` past the state `from`, however slowly the page draws.
const gameSecondsAfter = (page, from, seconds, what) =>
  waitForGame(page, (s) => s.time >= from.time + seconds, seconds + 1, what);

async function tapButton(page, type) {
  const state = await settledPanel(page);
  const g = await canvasGeometry(page);
  await tapCanvas(page, buttonPoint(g, state, type));
}

const crackKey = (crack) => crack.position.map((v) => v.toFixed(3)).join(',');
const storedMoney = (state) => state.store.MONEY ?? 0;
const shownPrice = (upgrade) => Number(String(upgrade.moneyText).match(/^\d+/)?.[0] ?? NaN);

// localStorage holds "<type letter>:<value>"; the value as the store gives it.
function storedValue(text) {
  if (typeof text !== 'string') return undefined;
  const value = text.slice(text.indexOf(':') + 1);
  return text.startsWith('s:') ? value : Number(value);
}

// Plays as a player in a hurry: taps the first live crack and sells a full tank, until the
// state satisfies `until`, within a budget of game seconds.
function playUntil(page, until, gameSeconds, what) {
  return waitForGame(page, until, gameSeconds, `playing for ${what}`, async (state) => {
    if (state.cracks.length) await tapCanvas(page, state.cracks[0].screen);
    if (state.boiler.fillPercent >= 1 && state.upgrades.Sell.available) await tapButton(page, 'Sell');
  });
}

async function screenshot(page, name) {
  const file = path.join(shotsDir, name);
  await page.screenshot({ path: file });
  console.log(`     screenshot: ${file}`);
}

// ---------------------------------------------------------------------------------------
// The phone: first frames, taps, purchases, reload, gestures, a hidden page

async function firstFrames(page, server) {
  const encodings = {};
  const noteEncoding = (response) => {
    const name = new URL(response.url()).pathname.slice(1) || 'index.html';
    encodings[name] = response.headers()['content-encoding'] || 'none';
  };
  page.on('response', noteEncoding);
  await page.goto(server.url);
  const firstFrameMs = await waitForFirstFrame(page);
  page.off('response', noteEncoding);
  figure(`time to first frame, first load: ${firstFrameMs.toFixed(0)} ms from navigation start`);
  const a = await readState(page);
  const b = await framesAfter(page, a, 1, 'the game to step a frame');
  const status = await page.evaluate(() => getComputedStyle(document.getElementById('status')).display);
  check('first frames: the game steps and the loading text is gone',
    b.frame > a.frame && b.time > a.time && status === 'none',
    `frame ${a.frame} -> ${b.frame}, time ${a.time.toFixed(3)} -> ${b.time.toFixed(3)}, #status display ${status}`);

  const notice = await page.evaluate(() => document.getElementById('notice').hidden);
  check('no notice while storage works', notice === true);

  const g = await canvasGeometry(page);
  const viewport = page.viewportSize();
  const ratio = Math.min(g.dpr, maxPixelRatio);
  check(`the canvas fills the portrait screen at the device resolution, at most ${maxPixelRatio} pixels a CSS pixel`,
    g.left === 0 && g.top === 0 && g.cssWidth === viewport.width && g.cssHeight === viewport.height &&
      g.dpr > maxPixelRatio && g.width === Math.round(g.cssWidth * ratio) && g.height === Math.round(g.cssHeight * ratio),
    `css ${g.cssWidth}x${g.cssHeight} at ${g.left},${g.top}, surface ${g.width}x${g.height}, dpr ${g.dpr}`);
  const site = ['index.html', 'boilerworks.js', 'boilerworks.wasm', 'boilerworks.data'];
  check('the page and the module come brotli-compressed',
    site.every((file) => encodings[file] === 'br'), site.map((file) => `${file} ${encodings[file]}`).join(', '));

  const levels = buttonOrder.map((type) => b.upgrades[type].level);
  check('a new player starts with no money and no upgrades',
    b.money.balance === 0 && levels.every((level) => level === 0), `money ${b.money.balance}, levels ${levels}`);

  await settledPanel(page);
  await screenshot(page, '01-first-frames.png');
}

async function tapsAndPurchases(page) {
  // A tap on a live crack.
  const found = await waitForGame(page, (s) => s.cracks.some((c) => c.hp > c.spawnHp * tapShare * 1.5), 60,
    'a crack with most of its hp');
  const target = found.cracks.find((c) => c.hp > c.spawnHp * tapShare * 1.5);
  const key = crackKey(target);
  const findTarget = (s) => s.cracks.find((c) => crackKey(c) === key);
  await tapCanvas(page, target.screen);
  const hit = await waitForState(page, (s) => (findTarget(s)?.hp ?? -1) < target.hp, reactionTimeout, 'the tapped crack to lose hp');
  const hpAfter = findTarget(hit)?.hp ?? 0;
  check('a tap on a crack takes its share of the crack\'s hp',
    target.hp - hpAfter >= target.spawnHp * tapShare - 1e-4,
    `hp ${target.hp} -> ${hpAfter} of ${target.spawnHp}, a tap takes ${target.spawnHp * tapShare}`);

  let taps = 1;
  for (let s = hit; findTarget(s)?.hp > 0 && taps < 20; taps += 1) {
    await tapCanvas(page, findTarget(s).screen);
    const before = findTarget(s).hp;
    s = await waitForState(page, (n) => (findTarget(n)?.hp ?? -1) < before, reactionTimeout, 'the tapped crack to lose hp');
  }
  const tapsNeeded = Math.ceil(1 / tapShare);
  check('tapping a crack until it breaks removes it', taps <= tapsNeeded,
    `gone after ${taps} taps, ${tapsNeeded} at most`);

  // Selling a full tank: the price is steady once the tank is full.
  const full = await playUntil(page, (s) => s.boiler.fillPercent >= 1 && s.upgrades.Sell.available, 60,
    'a full tank');
  const price = shownPrice(full.upgrades.Sell);
  await tapButton(page, 'Sell');
  const sold = await waitForState(page, (s) => s.upgrades.Sell.level > full.upgrades.Sell.level, reactionTimeout,
    'the Sell level to rise');
  const gain = storedMoney(sold) - storedMoney(full);
  check('selling a full tank pays its price and empties the tank',
    sold.upgrades.Sell.level === full.upgrades.Sell.level + 1 && gain >= price && gain <= price + 1 + rewardSlack &&
      sold.boiler.fillPercent < 0.1,
    `Sell level ${full.upgrades.Sell.level} -> ${sold.upgrades.Sell.level}, money +${gain} for a price of ${price}, ` +
      `fill ${full.boiler.fillPercent} -> ${sold.boiler.fillPercent.toFixed(3)}`);

  // Earning the cheapest real upgrade, then buying it with its button.
  const ready = await playUntil(page, (s) => s.upgrades.AddWelder.available, 240, 'the money for a welder');
  const cost = ready.upgrades.AddWelder.cost;
  check('the Add Welder button lights up once the player can pay for it', storedMoney(ready) >= cost,
    `money ${storedMoney(ready)}, cost ${cost}`);
  await tapButton(page, 'AddWelder');
  const bought = await waitForState(page, (s) => s.upgrades.AddWelder.level > ready.upgrades.AddWelder.level, reactionTimeout,
    'the Add Welder level to rise');
  const others = buttonOrder.filter((type) => type !== 'AddWelder');
  check('the Add Welder button buys one welder and nothing else',
    bought.upgrades.AddWelder.level === ready.upgrades.AddWelder.level + 1 &&
      bought.welders.length === ready.welders.length + 1 &&
      others.every((type) => bought.upgrades[type].level === ready.upgrades[type].level),
    `level ${ready.upgrades.AddWelder.level} -> ${bought.upgrades.AddWelder.level}, ` +
      `welders ${ready.welders.length} -> ${bought.welders.length}`);
  const spent = storedMoney(ready) - storedMoney(bought);
  check('the welder costs its price, and the next one costs more',
    spent <= cost + 1e-3 && spent >= cost - rewardSlack && bought.upgrades.AddWelder.cost > cost,
    `money ${storedMoney(ready)} -> ${storedMoney(bought)} for a cost of ${cost}, next ${bought.upgrades.AddWelder.cost}`);

  // Saved the moment it happened: the store and localStorage read in one go.
  const now = await page.evaluate(() => {
    const saved = {};
    for (let i = 0; i < localStorage.length; ++i) saved[localStorage.key(i)] = localStorage.getItem(localStorage.key(i));
    return { state: window.boilerworksState(), saved };
  });
  const mismatched = ['MONEY', 'AddWelder', 'Sell', 'WeldSystemSaveData']
    .filter((key) => storedValue(now.saved[`bw.${key}`]) !== now.state.store[key]);
  check('the purchase and the sale are in localStorage at once',
    mismatched.length === 0 && now.state.store.AddWelder === bought.upgrades.AddWelder.level,
    mismatched.length ? `differs: ${mismatched.map((k) => `${k} ${now.saved[`bw.${k}`]} vs ${now.state.store[k]}`)}`
      : `bw.AddWelder ${now.saved['bw.AddWelder']}, bw.MONEY ${now.saved['bw.MONEY']}`);

  // The spent money flies off and the new welder walks on.
  await gameSecondsAfter(page, bought, 1.2, 'the purchase\'s animations to play');
  await screenshot(page, '02-after-purchase.png');
}

async function reload(page) {
  // Some money and water to carry over: a balance of 0 and an empty tank are also what a lost
  // save would show.
  await playUntil(page, (s) => storedMoney(s) > 0 && (s.store.WATER ?? 0) > 1, 60,
    'some money and water to carry over');
  const before = await readState(page);
  await page.reload();
  const firstFrameMs = await waitForFirstFrame(page);
  const after = await readState(page);
  figure(`time to first frame, after a reload: ${firstFrameMs.toFixed(0)} ms from navigation start`);
  const atStart = await page.evaluate(() => window.__boilerworksProbe.storageAtStart);

  const levels = (s) => buttonOrder.map((type) => `${type} ${s.upgrades[type].level}`).join(', ');
  check('a reload keeps the level, the upgrades and the welders',
    levels(after) === levels(before) && after.level.actual === before.level.actual &&
      after.welders.length === before.welders.length &&
      after.store.WeldSystemSaveData === before.store.WeldSystemSaveData,
    `${levels(after)}; welders ${before.welders.length} -> ${after.welders.length}`);

  const saved = storedValue(atStart['bw.MONEY']);
  check('a reload keeps the money',
    saved > 0 && Math.abs(after.money.balance - saved) < 1e-3 && saved >= storedMoney(before) - 1e-3 &&
      saved <= storedMoney(before) + rewardSlack,
    `stored ${storedMoney(before)} before the reload, ${atStart['bw.MONEY']} at the start, balance ${after.money.balance}`);

  // The page is left without a last write: the tank starts where the store had it, at most a
  // second of water behind (a unit at the scene's fill speed), and fills on from there.
  const water = storedValue(atStart['bw.WATER']);
  check('a reload keeps the water',
    water > 1 && Math.abs(water - before.boiler.fillValue) <= waterSlack &&
      Math.abs(after.boiler.fillValue - water) <= waterSlack,
    `${before.boiler.fillValue} before the reload, bw.WATER ${atStart['bw.WATER']} at the start, ` +
      `${after.boiler.fillValue} after`);

  await settledPanel(page);
  await screenshot(page, '03-after-reload.png');
}

// The manifest the page links, and its icons as the browser decodes them: their sizes, and
// transparent corners on the plain ones, the backdrop to the corners on the maskable one.
async function appManifest(page) {
  const found = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    const response = await fetch(link.href);
    const manifest = await response.json();
    const icons = [];
    for (const icon of manifest.icons) {
      const reply = await fetch(new URL(icon.src, link.href));
      const image = await createImageBitmap(await reply.blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const corner = context.getImageData(0, 0, 1, 1).data;
      const middle = context.getImageData(image.width / 2, image.height / 2, 1, 1).data;
      icons.push({ ...icon, type: reply.headers.get('content-type'), width: image.width, height: image.height,
        cornerAlpha: corner[3], middleAlpha: middle[3] });
    }
    const theme = document.querySelector('meta[name="theme-color"]').content;
    return { manifest, type: response.headers.get('content-type'), icons, theme };
  });
  const m = found.manifest;
  check('the manifest names the game, portrait and standalone, in the page\'s colours',
    found.type.startsWith('application/manifest+json') && m.name === 'Boilerworks' && m.short_name === 'Boilerworks' &&
      m.display === 'standalone' && m.orientation === 'portrait' && m.theme_color === found.theme &&
      m.background_color === found.theme && m.start_url === './',
    `${found.type}: ${m.name} / ${m.short_name}, ${m.display}, ${m.orientation}, ${m.theme_color}, ${m.start_url}`);
  const size = (icon) => Number(icon.sizes.split('x')[0]);
  const good = (icon) => icon.type === 'image/png' && icon.width === size(icon) && icon.height === size(icon) &&
    icon.middleAlpha === 255 && (icon.purpose === 'maskable' ? icon.cornerAlpha === 255 : icon.cornerAlpha === 0);
  const has = (px, purpose) => found.icons.some((icon) => size(icon) === px && icon.purpose === purpose && good(icon));
  check('the icons are served and decode at their sizes: 192 and 512, and a maskable 512',
    has(192, 'any') && has(512, 'any') && has(512, 'maskable') && found.icons.every(good),
    found.icons.map((i) => `${i.src} ${i.width}x${i.height} ${i.purpose} corner ${i.cornerAlpha}`).join(', '));
}

// The service worker of the build that the page runs, once it controls the page: its cache's
// name and what the cache holds.
function workerCache(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    if (navigator.serviceWorker.controller?.state !== 'activated') return null;
    const names = await caches.keys();
    const held = names.length === 1 ? (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname) : [];
    return { names, held, script: registration.active.scriptURL };
  });
}

async function waitForWorker(page) {
  const cache = await pollPage(() => workerCache(page), (c) => c !== null && c.held.length > 0, firstFrameTimeout);
  if (!cache) throw new Error('no service worker came to control the page');
  return cache;
}

// After one visit the game starts and plays with the network gone: the server refuses every
// connection and the browser is offline.
async function offlineStart(page, server) {
  const cache = await waitForWorker(page);
  const siteFiles = ['/index.html', '/boilerworks.js', '/boilerworks.wasm', '/boilerworks.data',
    '/manifest.webmanifest', '/icon-192.png'];
  check('the service worker keeps the whole site in a cache named after the build',
    cache.names.length === 1 && /^boilerworks-[0-9a-f]{16}$/.test(cache.names[0]) &&
      siteFiles.every((file) => cache.held.includes(file)),
    `${cache.names.join(', ')}: ${cache.held.join(' ')}`);
  const before = await readState(page);
  const fromNetwork = [];
  const noteNetwork = (response) => {
    if (!response.fromServiceWorker()) fromNetwork.push(response.url());
  };
  server.setDown(true);
  await page.context().setOffline(true);
  page.on('response', noteNetwork);
  try {
    await page.reload();
    const firstFrameMs = await waitForFirstFrame(page);
    figure(`time to first frame, offline from the service worker: ${firstFrameMs.toFixed(0)} ms from navigation start`);
    const a = await readState(page);
    const b = await framesAfter(page, a, 10, 'the game to play offline');
    check('with the network gone the game starts from its cache, keeps its save and plays',
      fromNetwork.length === 0 && b.frame >= a.frame + 10 && b.time > a.time &&
        b.upgrades.Sell.level === before.upgrades.Sell.level && b.store.AddWelder === before.store.AddWelder,
      `frame ${a.frame} -> ${b.frame}, Sell level ${before.upgrades.Sell.level} -> ${b.upgrades.Sell.level}` +
        `${fromNetwork.length ? `; from the network: ${fromNetwork.join(' ')}` : ''}`);
  } finally {
    page.off('response', noteNetwork);
    await page.context().setOffline(false);
    server.setDown(false);
  }
}

// Every control on show measures at least the smallest touch target in CSS pixels. The
// rectangles are the game's own (boilerworksControls); the test's own reckoning of where
// the Sell button stands must fall inside its rectangle, and both switches must be there.
async function controlsAtLeast44(page, label) {
  const state = await settledPanel(page);
  const g = await canvasGeometry(page);
  const controls = await page.evaluate(() => window.boilerworksControls());
  const css = controls.map((c) => ({ name: c.name, width: (c.width * g.cssWidth) / g.width,
    height: (c.height * g.cssHeight) / g.height }));
  const [x, y] = buttonPoint(g, state, 'Sell');
  const sell = controls.find((c) => c.name === 'Sell');
  const shown = buttonOrder.filter((type) => state.upgrades[type].active);
  const names = controls.map((c) => c.name);
  check(`every control is at least ${smallestControl} CSS px across at ${label}`,
    css.every((c) => c.width >= smallestControl && c.height >= smallestControl) &&
      ['SoundToggle', 'VibrationToggle', ...shown].every((name) => names.includes(name)) &&
      sell && x >= sell.x && x < sell.x + sell.width && y >= sell.y && y < sell.y + sell.height,
    css.map((c) => `${c.name} ${c.width.toFixed(1)}x${c.height.toFixed(1)}`).join(', '));
}

// Three quick taps on a crack at full hp, all sent before the next frame can come: the crack
// must lose three taps' worth, no more and no less. Returns the hp lost.
async function quickTaps(page, cdp) {
  const found = await waitForState(page, (s) => s.cracks.some((c) => c.hp === c.spawnHp), 60_000, 'a fresh crack');
  const target = found.cracks.find((c) => c.hp === c.spawnHp);
  const key = crackKey(target);
  const g = await canvasGeometry(page);
  const [x, y] = toPage(g, target.screen);
  for (let i = 0; i < 3; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }
  const from = await readState(page);
  // Each tap needs a frame to land and one to lift; the taps are all in well within 20 frames.
  const after = await framesAfter(page, from, 20, 'the taps to land');
  const hp = after.cracks.find((c) => crackKey(c) === key)?.hp ?? 0;
  return { lost: target.hp - hp, spawnHp: target.spawnHp };
}

// The turn of one sideways swipe, in degrees, once the game has stepped past it.
async function swipeTurn(page, cdp) {
  const from = await readState(page);
  await gesture(cdp, swipeSideways);
  const to = await framesAfter(page, from, 3, 'the game to step past the swipe');
  const settled = await framesAfter(page, to, 2, 'a frame after the swipe');
  return ((settled.boiler.rotationY - from.boiler.rotationY + 540) % 360) - 180;
}

// The same swipe and the same quick taps at up to 40 frames a second and at 10 a second (or
// fewer, at most 40 % of the first rate) give the same turn and the same damage. The first run
// is held to frames of 25 ms or more: at frames under 10 ms the finger's movement is smoothed
// over a few frames, and a browser that catches up after a slow frame offers such frames at
// random, which would make the turn differ by the machine's load.
async function twoFrameRates(page) {
  const cdp = await page.context().newCDPSession(page);
  await page.bringToFront();
  await page.evaluate(() => { window.__frameMs = 25; });
  try {
    const fast = { start: await page.evaluate(() => ({ frames: window.__boilerworksProbe.frames, at: performance.now() })) };
    fast.turn = await swipeTurn(page, cdp);
    fast.taps = await quickTaps(page, cdp);
    const end = await page.evaluate(() => ({ frames: window.__boilerworksProbe.frames, at: performance.now() }));
    fast.rate = ((end.frames - fast.start.frames) * 1000) / (end.at - fast.start.at);
    // 10 frames a second, or fewer where the browser's own rate is low, so that the two differ.
    const slowMs = Math.max(100, Math.ceil(2500 / fast.rate));
    await page.evaluate((ms) => { window.__frameMs = ms; }, slowMs);
    const a = await page.evaluate(() => ({ frames: window.__boilerworksProbe.frames, at: performance.now() }));
    const slow = { turn: await swipeTurn(page, cdp), taps: await quickTaps(page, cdp) };
    const b = await page.evaluate(() => ({ frames: window.__boilerworksProbe.frames, at: performance.now() }));
    const rate = ((b.frames - a.frames) * 1000) / (b.at - a.at);
    figure(`frame rates of the two runs: ${fast.rate.toFixed(1)} and ${rate.toFixed(1)} frames a second`);
    const share = (taps) => taps.spawnHp * tapShare * 3;
    check('the same swipe turns the boiler alike at up to 40 frames a second and at 10 or fewer',
      rate <= 1100 / slowMs && fast.rate >= rate * 2 && Math.abs(fast.turn) > 10 && Math.abs(fast.turn - slow.turn) < 0.5,
      `${fast.turn.toFixed(2)} and ${slow.turn.toFixed(2)} degrees at ${fast.rate.toFixed(1)} and ${rate.toFixed(1)} frames a second`);
    check('three quick taps on a crack take three taps\' damage at either frame rate, none lost or doubled',
      Math.abs(fast.taps.lost - share(fast.taps)) < 1e-3 && Math.abs(slow.taps.lost - share(slow.taps)) < 1e-3,
      `lost ${fast.taps.lost} of ${fast.taps.spawnHp} and ${slow.taps.lost} of ${slow.taps.spawnHp} hp, ` +
        `three taps take ${share(fast.taps)} and ${share(slow.taps)}`);
  } finally {
    await page.evaluate(() => { window.__frameMs = 0; });
  }
}

// Touch gestures through the browser's input pipeline, in CSS pixels of the page. The
// pause between moves paces the gesture as a finger would; what the gesture did is waited
// for by the caller.
async function gesture(cdp, fingers, steps = 12) {
  const at = (t) => fingers.map(([from, to], id) => ({
    x: from[0] + (to[0] - from[0]) * t, y: from[1] + (to[1] - from[1]) * t, id: id + 1,
  }));
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: at(0) });
  for (let i = 1; i <= steps; ++i) {
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: at(i / steps) });
    await sleep(16);
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
}

// Polls `read` in the page until `done` holds of what it returns, or the deadline passes;
// returns the last reading either way, for the check to judge and report.
async function pollPage(read, done, timeoutMs = reactionTimeout) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await read();
    if (done(value) || Date.now() > deadline) return value;
    await sleep(50);
  }
}

// A browser scroll or zoom that a gesture starts plays out over a few hundred ms of
// animation frames: the page is watched that long, and until the game has stepped past
// the gesture, before it is judged not to have moved.
async function settleAfterGesture(page) {
  const from = await readState(page);
  const frames = await page.evaluate(() => window.__boilerworksProbe.frames);
  const started = Date.now();
  await pollPage(() => page.evaluate(() => window.__boilerworksProbe.frames),
    (n) => n >= frames + 10 && Date.now() - started >= 500);
  await framesAfter(page, from, 2, 'the game to step past the gesture');
}

const swipeUp = [[[206, 700], [220, 200]]];
const swipeSideways = [[[100, 500], [330, 520]]];
const pinchOut = [[[200, 450], [80, 250]], [[212, 470], [330, 670]]];

const viewportOf = (page) => page.evaluate(() => ({
  scrollX: window.scrollX, scrollY: window.scrollY, scrollTop: document.scrollingElement.scrollTop,
  scale: window.visualViewport.scale, offsetLeft: window.visualViewport.offsetLeft,
  offsetTop: window.visualViewport.offsetTop,
}));

async function gesturesOnPlainPage(context, server) {
  const plain = await context.newPage();
  try {
    await plain.goto(`${server.url}plain-page.html`);
    const cdp = await context.newCDPSession(plain);
    await gesture(cdp, swipeUp);
    const scrolled = await pollPage(() => viewportOf(plain), (v) => v.scrollY > 50);
    await gesture(cdp, pinchOut);
    const zoomed = await pollPage(() => viewportOf(plain), (v) => v.scale > 1.2);
    check('the test\'s swipe and pinch do scroll and zoom a plain page', scrolled.scrollY > 50 && zoomed.scale > 1.2,
      `scrollY ${scrolled.scrollY}, scale ${zoomed.scale.toFixed(2)}`);
  } finally {
    await plain.close();
  }
}

async function gesturesOnGame(page) {
  const cdp = await page.context().newCDPSession(page);
  const still = (v) => v.scrollX === 0 && v.scrollY === 0 && v.scrollTop === 0 && v.scale === 1 &&
    v.offsetLeft === 0 && v.offsetTop === 0;
  const seen = [];
  await page.bringToFront();
  const turnedFrom = (await readState(page)).boiler.rotationY;
  await gesture(cdp, swipeSideways);
  const turnedTo = (await pollPage(() => readState(page), (s) => Math.abs(s.boiler.rotationY - turnedFrom) > 1))
    .boiler.rotationY;
  await settleAfterGesture(page);
  seen.push(await viewportOf(page));
  await gesture(cdp, swipeUp);
  await settleAfterGesture(page);
  seen.push(await viewportOf(page));
  await gesture(cdp, pinchOut);
  await settleAfterGesture(page);
  seen.push(await viewportOf(page));
  check('swipes and a pinch on the game neither scroll nor zoom the page', seen.every(still),
    seen.map((v) => `scroll ${v.scrollX},${v.scrollY} scale ${v.scale}`).join('; '));
  check('a sideways swipe turns the boiler', Math.abs(turnedTo - turnedFrom) > 1,
    `rotationY ${turnedFrom.toFixed(2)} -> ${turnedTo.toFixed(2)}`);
}

// The page says it is hidden while the browser keeps offering frames (as a browser that
// does not throttle a background page does): the game itself must stop stepping.
async function hiddenWhileFramesGoOn(page) {
  const hidden = await page.evaluate(() => {
    const s = window.boilerworksState();
    window.__boilerworksProbe.framesAtHide = window.__boilerworksProbe.frames;
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    document.dispatchEvent(new Event('visibilitychange'));
    return { time: s.time, frame: s.frame, at: performance.now() };
  });
  // Hidden for at least 1.5 s and until the browser has offered the game a good many frames.
  const started = Date.now();
  await pollPage(() => page.evaluate(() => window.__boilerworksProbe.frames - window.__boilerworksProbe.framesAtHide),
    (offered) => offered > 20 && Date.now() - started >= 1500);
  const shown = await page.evaluate(() => {
    const s = window.boilerworksState();
    const offered = window.__boilerworksProbe.frames - window.__boilerworksProbe.framesAtHide;
    delete document.visibilityState;
    delete document.hidden;
    document.dispatchEvent(new Event('visibilitychange'));
    return { time: s.time, frame: s.frame, at: performance.now(), offered, visibility: document.visibilityState };
  });
  const away = (shown.at - hidden.at) / 1000;
  check('a hidden page stops the game even while frames keep coming',
    shown.time === hidden.time && shown.frame === hidden.frame && shown.offered > 20 && shown.visibility === 'visible',
    `${away.toFixed(2)} s hidden, ${shown.offered} frames offered, game time ${hidden.time.toFixed(3)} -> ` +
      `${shown.time.toFixed(3)}, frame ${hidden.frame} -> ${shown.frame}`);
  // The game's clock may never run ahead of the wall clock since it was shown (its first
  // frame back counts one nominal frame, 1/60 s), however fast or slow the frames come.
  const later = await pollPage(() => page.evaluate(() => ({ s: window.boilerworksState(), at: performance.now() })),
    (n) => n.s.frame >= shown.frame + 10);
  const wall = (later.at - shown.at) / 1000;
  const advanced = later.s.time - shown.time;
  check('shown again, the game goes on without making up the time away',
    later.s.frame >= shown.frame + 10 && advanced > 0 && advanced <= wall + 0.05,
    `${advanced.toFixed(3)} s of game time over ${later.s.frame - shown.frame} frames in ${wall.toFixed(3)} s`);
}

// A page left an hour ago (its stamp an hour old when it starts): the hour is played at once,
// in slices between animation frames so the page never freezes, and the panel says so.
async function timeAway(page) {
  const stamp = Math.floor(Date.now() / 1000) - 3600;
  await page.addInitScript((s) => window.localStorage.setItem('bw.LASTPLAYED', `s:${s}`), stamp);
  await page.reload();
  await waitForFirstFrame(page);
  const back = await waitForState(page, (s) => s.away.panel, reactionTimeout, 'the "while you were away" panel');
  const probe = await page.evaluate(() => window.__boilerworksProbe);
  figure(`an hour away played in ${(probe.firstFrameMs / 1000).toFixed(2)} s from navigation start, ` +
    `longest wait between animation frames ${probe.longestGapMs.toFixed(0)} ms`);
  check('an hour away is played on return and the panel says what it brought',
    back.away.seconds >= 3600 && back.away.seconds < 3660 && back.time >= back.away.seconds &&
      back.away.cracks > 0 && back.away.money > 0 && Number(back.store.LASTPLAYED) > stamp,
    `${back.away.seconds} s played, ${back.away.cracks} cracks sealed, ${back.away.money} earned; ` +
      `stamp ${stamp} -> ${back.store.LASTPLAYED}`);
  check('the page never freezes while it plays the time away', probe.longestGapMs < 500,
    `longest wait between animation frames ${probe.longestGapMs.toFixed(0)} ms`);
  await screenshot(page, '05-time-away.png');
}

async function phoneSession(browser, server) {
  const context = await browser.newContext(phone);
  await context.addInitScript(frameRateLimit);
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  const problems = watchPage(page);
  const view = playwrightView(page);
  const steps = [
    ['first frames', () => firstFrames(page, server)],
    ['taps and purchases', () => tapsAndPurchases(page)],
    ['reload', () => reload(page)],
    ['app manifest', () => appManifest(page)],
    ['offline start', () => offlineStart(page, server)],
    ['controls on the phone', () => controlsAtLeast44(page, '390 x 844')],
    ['two frame rates', () => twoFrameRates(page)],
    ['gestures on a plain page', () => gesturesOnPlainPage(context, server)],
    ['gestures on the game', () => gesturesOnGame(page)],
    ['hidden page', () => hiddenWhileFramesGoOn(page)],
    // Last: its stamp is set again at every later load of the page.
    ['time away', () => timeAway(page)],
  ];
  let broken = false;
  for (const [name, body] of steps) {
    if (broken) {
      console.log(`skip ${name} (after an earlier failure on this page)`);
      continue;
    }
    broken = !(await step(name, view, body));
  }
  await step('phone page errors', view, async () => checkNoProblems('the phone page ran without errors', problems,
    await readState(page).catch(() => null)));
  await context.close();
}

// ---------------------------------------------------------------------------------------
// The smaller phone: its controls, then a new build on the server

// A copy of the site as the next build: its page carries a mark, and the site is finished
// again by the build's own step, which gives it a new identity.
function nextBuild() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'boilerworks-next-build-'));
  fs.cpSync(siteDir, folder, { recursive: true });
  const index = path.join(folder, 'index.html');
  fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<head>', '<head>\n<meta name="boilerworks-next-build">'));
  execFileSync(process.execPath, [path.join(repo, 'web', 'finish-site.mjs'), folder], { stdio: 'ignore' });
  return folder;
}

const buildOf = (folder) => fs.readFileSync(path.join(folder, 'sw.js'), 'utf8').match(/const BUILD = "([0-9a-f]+)"/)?.[1];

async function smallScreens(page) {
  await controlsAtLeast44(page, '360 x 800');
  const before = await canvasGeometry(page);
  await page.setViewportSize({ width: 360, height: 640 });
  await pollPage(() => canvasGeometry(page), (g) => g.height !== before.height);
  await controlsAtLeast44(page, '360 x 640');
  await page.setViewportSize(smallPhone.viewport);
}

// The build of the service worker in charge of the page's site, asked as the page asks it.
function activeBuild(page) {
  return page.evaluate(async () => {
    const active = (await navigator.serviceWorker.getRegistration())?.active;
    if (!active || active.state !== 'activated') return null;
    return new Promise((resolve) => {
      const channel = new MessageChannel();
      channel.port1.onmessage = (e) => resolve(e.data);
      active.postMessage('build?', [channel.port2]);
    });
  });
}

const isNextBuild = (page) => page.evaluate(() => !!document.querySelector('meta[name="boilerworks-next-build"]'));

// The first visit installs the running build's worker; a new build on the server is found on
// the next visit and takes over the worker while the old build's page plays on, on its own
// files; the start after is the new build's.
async function updateFlow(page, server, next) {
  await page.goto(server.url);
  await waitForFirstFrame(page);
  const first = await waitForWorker(page);
  check('the first visit keeps the running build',
    first.names.length === 1 && first.names[0] === `boilerworks-${buildOf(siteDir)}`, first.names.join(', '));
  // Something to carry over: a sale.
  const sellable = await waitForState(page, (s) => s.upgrades.Sell.available, 30_000, 'water to sell');
  await tapButton(page, 'Sell');
  const sold = await waitForState(page, (s) => s.upgrades.Sell.level > sellable.upgrades.Sell.level, reactionTimeout,
    'the Sell level to rise');

  server.setRoot(next);
  await page.reload();
  await waitForFirstFrame(page);
  const loadedAt = await page.evaluate(() => performance.timeOrigin);
  const found = await pollPage(() => activeBuild(page), (build) => build === buildOf(next), firstFrameTimeout);
  const a = await readState(page);
  const b = await framesAfter(page, a, 10, 'the old build to play on');
  const old = { origin: await page.evaluate(() => performance.timeOrigin), marked: await isNextBuild(page) };
  check('a new build is found on the next visit while the running one plays on, on its own files',
    found === buildOf(next) && !old.marked && old.origin === loadedAt && b.frame >= a.frame + 10,
    `worker of build ${found} (next ${buildOf(next)}), page of the ${old.marked ? 'new' : 'old'} build, ` +
      `frame ${a.frame} -> ${b.frame}`);

  await page.reload();
  await waitForFirstFrame(page);
  const marked = await isNextBuild(page);
  const cache = await pollPage(() => workerCache(page), (c) => c?.names.length === 1 && c.names[0] !== first.names[0]);
  const c = await readState(page);
  const d = await framesAfter(page, c, 10, 'the new build to play');
  check('at the next start the new build plays, in a cache of its own, and the save carries over',
    marked && cache?.names.join() === `boilerworks-${buildOf(next)}` && d.frame >= c.frame + 10 &&
      d.upgrades.Sell.level === sold.upgrades.Sell.level,
    `page of the ${marked ? 'new' : 'old'} build, caches ${cache?.names.join(', ')}, ` +
      `Sell level ${sold.upgrades.Sell.level} -> ${d.upgrades.Sell.level}`);
  await screenshot(page, '04-small-phone-next-build.png');
}

async function smallPhoneSession(browser) {
  const next = nextBuild();
  const server = await serveSite(siteDir, { noStore: true });
  const context = await browser.newContext(smallPhone);
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  const problems = watchPage(page);
  const view = playwrightView(page);
  try {
    if (await step('update flow', view, () => updateFlow(page, server, next))) {
      await step('controls on the small phone', view, () => smallScreens(page));
    }
    await step('small phone page errors', view, async () => checkNoProblems('the small phone page ran without errors',
      problems, await readState(page).catch(() => null)));
  } finally {
    await context.close();
    await server.close();
    fs.rmSync(next, { recursive: true, force: true });
  }
}

// ---------------------------------------------------------------------------------------
// A tab that really goes to the background

function visibilityProbe() {
  window.__visibilityChanges = [];
  document.addEventListener('visibilitychange', () => window.__visibilityChanges.push(document.visibilityState));
}

async function backgroundTab(server) {
  const browser = await launchPipeBrowser(chromiumPath, ['--no-sandbox', ...chromiumArgs]);
  let tab = null;
  try {
    tab = await browser.openTab(server.url, `(${pageProbe})(); (${visibilityProbe})();`);
    const view = {
      state: () => tab.evaluate('window.boilerworksState()'),
      screenshot: (file) => tab.screenshot(file),
    };
    await step('background tab', view, async () => {
      const until = async (expression, timeoutMs, what) => {
        const deadline = Date.now() + timeoutMs;
        while (!(await tab.evaluate(expression))) {
          if (Date.now() > deadline) throw new Error(`timed out after ${timeoutMs / 1000} s waiting for ${what}`);
          await sleep(20);
        }
      };
      const gameTime = () => tab.evaluate('window.boilerworksState().time');
      await until('document.body && document.body.classList.contains("playing")', firstFrameTimeout, 'the first frame');
      const firstFrameMs = await tab.evaluate('window.__boilerworksProbe.firstFrameMs');
      figure(`time to first frame, plain headless tab: ${firstFrameMs.toFixed(0)} ms from navigation start`);
      await until('window.boilerworksState().frame > 10', reactionTimeout, 'the game to play some frames');

      const other = await browser.openTab('about:blank');
      await other.activate();
      await until('document.visibilityState === "hidden"', reactionTimeout, 'the game\'s tab to be hidden');
      const t1 = await gameTime();
      await sleep(1500);  // nothing may happen here: how long it is watched does not decide the check
      const t2 = await gameTime();
      const shownAt = Date.now();
      await tab.activate();
      await until('document.visibilityState === "visible"', reactionTimeout, 'the game\'s tab to be shown');
      const t3 = await gameTime();
      const w3 = Date.now();
      await other.close();
      // Back in front the clock runs on from where it stood, never ahead of the wall clock.
      await until(`window.boilerworksState().time > ${t3} + 0.3`, reactionTimeout, 'the game to go on');
      const t4 = await gameTime();
      const changes = await tab.evaluate('window.__visibilityChanges');

      check('a tab in the background is hidden, and the game in it stands still',
        changes.join() === 'hidden,visible' && t2 === t1,
        `visibility changes ${changes.join(' -> ')}, game time ${t1.toFixed(3)} -> ${t2.toFixed(3)} over 1.5 s`);
      check('back in front, the game goes on without making up the time away',
        t3 - t2 <= (w3 - shownAt) / 1000 + 0.05 && t4 > t3,
        `${(t3 - t2).toFixed(3)} s of game time in the ${((w3 - shownAt) / 1000).toFixed(2)} s of coming back, ` +
          `then on to ${t4.toFixed(3)}`);
    });
  } finally {
    await browser.close();
  }
}

// ---------------------------------------------------------------------------------------
// A browser that refuses storage

function refuseStorage() {
  Object.defineProperty(window, 'localStorage', {
    configurable: true,
    get() { throw new DOMException('The operation is insecure.', 'SecurityError'); },
  });
}

async function withoutStorage(browser, server) {
  const context = await browser.newContext(phone);
  await context.addInitScript(refuseStorage);
  await context.addInitScript(pageProbe);
  const page = await context.newPage();
  const problems = watchPage(page);
  const view = playwrightView(page);
  await step('without storage', view, async () => {
    await page.goto(server.url);
    const refused = await page.evaluate(() => {
      try {
        return window.localStorage === undefined ? 'undefined' : 'available';
      } catch (error) {
        return error.name;
      }
    });
    if (refused !== 'SecurityError') throw new Error(`could not take storage away from the page (${refused})`);
    const firstFrameMs = await waitForFirstFrame(page);
    figure(`time to first frame, without storage: ${firstFrameMs.toFixed(0)} ms from navigation start`);
    const a = await readState(page);
    const b = await framesAfter(page, a, 1, 'the game to step a frame');
    check('without storage the game still plays', b.frame > a.frame && b.time > a.time,
      `frame ${a.frame} -> ${b.frame}`);

    const notice = await page.evaluate(() => {
      const element = document.getElementById('notice');
      const rect = element.getBoundingClientRect();
      return {
        hidden: element.hidden, display: getComputedStyle(element).display, text: element.textContent.trim(),
        inView: rect.width > 0 && rect.height > 0 && rect.left >= 0 && rect.top >= 0 &&
          rect.right <= window.innerWidth && rect.bottom <= window.innerHeight,
      };
    });
    check('without storage a notice tells the player progress will not be kept',
      !notice.hidden && notice.display !== 'none' && notice.inView && notice.text.length > 0 &&
        !/cannot start/i.test(notice.text),
      `"${notice.text}"${notice.inView ? '' : ', not on the screen'}`);

    const sellable = await waitForGame(page, (s) => s.upgrades.Sell.available, 30, 'water to sell');
    await tapButton(page, 'Sell');
    const sold = await waitForState(page, (s) => s.upgrades.Sell.level > sellable.upgrades.Sell.level, reactionTimeout,
      'the Sell level to rise');
    check('without storage a sale still counts for the session',
      sold.upgrades.Sell.level === sellable.upgrades.Sell.level + 1 && storedMoney(sold) > storedMoney(sellable),
      `Sell level ${sold.upgrades.Sell.level}, money ${storedMoney(sellable)} -> ${storedMoney(sold)}`);
    await screenshot(page, '05-without-storage.png');
  });
  // The page's own storage probe fails by design here; anything else is a problem.
  await step('page errors without storage', view, async () => checkNoProblems('the page without storage ran without errors',
    problems, await readState(page).catch(() => null)));
  await context.close();
}

// ---------------------------------------------------------------------------------------

async function main() {
  if (!fs.existsSync(path.join(siteDir, 'boilerworks.wasm'))) {
    console.log(`FAIL no browser build at ${siteDir} (make web)`);
    return 1;
  }
  fs.mkdirSync(shotsDir, { recursive: true });
  const server = await serveSite(siteDir, {
    extra: { '/plain-page.html': path.join(here, 'fixtures', 'plain-page.html') }, noStore: true,
  });
  const browser = await chromium.launch({ executablePath: chromiumPath, args: chromiumArgs });
  try {
    console.log(`site ${siteDir} at ${server.url}, ${browser.version()}`);
    await phoneSession(browser, server);
    await smallPhoneSession(browser);
    await step('background tab browser', null, () => backgroundTab(server));
    await withoutStorage(browser, server);
  } finally {
    await browser.close();
    await server.close();
  }
  console.log(`figures: ${figures.join('; ')}`);
  console.log(`${tally.passed} passed, ${tally.failed} failed`);
  return tally.failed === 0 && tally.passed > 0 ? 0 : 1;
}

// A stuck browser must not hold the run forever.
const watchdog = setTimeout(() => {
  console.log('FAIL the browser test did not finish within 10 minutes');
  process.exit(1);
}, 10 * 60_000);
watchdog.unref();

main().then((code) => {
  process.exitCode = code;
}, (error) => {
  console.log(`FAIL ${error.stack || error}`);
  console.log(`${tally.passed} passed, ${tally.failed + 1} failed`);
  process.exitCode = 1;
});
