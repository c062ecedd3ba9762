// The browser build on two emulated phones in headless Chromium (software WebGL): the time
// from navigation to the first frame over repeated loads, cold (a fresh profile each time: no
// HTTP cache, no service worker) and from the service worker's cache (new pages in a profile
// that has it), and the frame rate of a few seconds of play. Run through bench/web-phone.
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
const repo = path.resolve(here, '..');
const { chromium } = await import(path.join(repo, 'tests', 'web', 'node_modules', 'playwright-core', 'index.mjs'));
const { serveSite } = await import(path.join(repo, 'web', 'serve-site.mjs'));

const siteDir = path.resolve(process.env.BOILERWORKS_WEB_SITE || path.join(repo, 'build-web', 'site'));
const chromiumPath = process.env.BOILERWORKS_CHROMIUM || '/usr/bin/chromium';
const loads = Number(process.env.BOILERWORKS_LOADS || 5);
const phones = [
  { name: '390 x 844 at 3', viewport: { width: 390, height: 844 }, deviceScaleFactor: 3 },
  { name: '360 x 800 at 2', viewport: { width: 360, height: 800 }, deviceScaleFactor: 2 },
];
const timeout = 60_000;

// When the page first shows a frame, in ms from navigation start.
function firstFrameProbe() {
  const seen = new MutationObserver(() => {
    if (document.body?.classList.contains('playing')) {
      window.__firstFrameMs = performance.now();
      seen.disconnect();
    }
  });
  seen.observe(document, { subtree: true, attributes: true, attributeFilter: ['class'] });
}

async function newPhone(browser, phone) {
  const context = await browser.newContext({ ...phone, isMobile: true, hasTouch: true });
  await context.addInitScript(firstFrameProbe);
  return { context, page: await context.newPage() };
}

async function firstFrame(page) {
  await page.waitForFunction(() => typeof window.__firstFrameMs === 'number', null, { timeout, polling: 20 });
  return page.evaluate(() => window.__firstFrameMs);
}

const spread = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  return `median ${median.toFixed(0)} ms (${sorted[0].toFixed(0)}-${sorted[sorted.length - 1].toFixed(0)}) over ${values.length}`;
};

async function measure(browser, url, phone) {
  const cold = [];
  for (let i = 0; i < loads; ++i) {
    const { context, page } = await newPhone(browser, phone);
    await page.goto(url);
    cold.push(await firstFrame(page));
    await context.close();
  }
  const { context, page: first } = await newPhone(browser, phone);
  await first.goto(url);
  await firstFrame(first);
  await first.waitForFunction(async () => !!(await navigator.serviceWorker.ready) && !!navigator.serviceWorker.controller,
    null, { timeout });
  await first.close();
  // Each later visit in a page of its own, as a player coming back opens the game; the last
  // one stays to play.
  const cached = [];
  let page = null;
  for (let i = 0; i < loads; ++i) {
    await page?.close();
    page = await context.newPage();
    await page.goto(url);
    cached.push(await firstFrame(page));
  }
  // Frames over five seconds of play, once the first seconds are over.
  await page.waitForFunction(() => window.boilerworksState().time > 3, null, { timeout, polling: 100 });
  const read = () => page.evaluate(() => ({ s: window.boilerworksState(), at: performance.now(),
    width: document.getElementById('canvas').width, height: document.getElementById('canvas').height }));
  const a = await read();
  await page.waitForFunction((until) => performance.now() > until, a.at + 5000, { timeout, polling: 100 });
  const b = await read();
  const seconds = (b.at - a.at) / 1000;
  await context.close();
  console.log(`${phone.name}: first frame cold ${spread(cold)}; from the cache ${spread(cached)}`);
  console.log(`${phone.name}: surface ${a.width} x ${a.height}, ${((b.s.frame - a.s.frame) / seconds).toFixed(1)} frames ` +
    `a second, ${((b.s.time - a.s.time) / seconds).toFixed(2)} game seconds a second`);
}

if (!fs.existsSync(path.join(siteDir, 'sw.js'))) {
  console.error(`web-phone: no browser build at ${siteDir} (make web)`);
  process.exit(1);
}
const server = await serveSite(siteDir);
const browser = await chromium.launch({ executablePath: chromiumPath,
  args: ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--ignore-gpu-blocklist'] });
try {
  for (const phone of phones) await measure(browser, server.url, phone);
} finally {
  await browser.close();
  await server.close();
}
