// A bare Chromium driven over its DevTools pipe, for what Playwright cannot show: a page
// that really goes to the background. Playwright turns on focus emulation in every page it
// attaches to, and Chromium keeps such a page "visible" whatever happens to its tab, so a
// hidden tab needs a browser that no Playwright session is attached to.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

export async function launchPipeBrowser(executablePath, args) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'boilerworks-cdp-'));
  const child = spawn(executablePath, [
    '--headless', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
    '--no-first-run', '--no-default-browser-check', '--disable-extensions', ...args, 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.on('data', (chunk) => { stderr = (stderr + chunk).slice(-4000); });

  const toBrowser = child.stdio[3];
  const fromBrowser = child.stdio[4];
  const pending = new Map();
  let nextId = 0;
  let buffer = '';
  let exited = false;

  const gone = new Promise((resolve) => child.once('exit', resolve));
  const failAll = (why) => {
    for (const { reject } of pending.values()) reject(new Error(why));
    pending.clear();
  };
  child.on('exit', (code) => {
    exited = true;
    failAll(`chromium exited (${code}): ${stderr.trim().split('\n').slice(-3).join(' | ')}`);
  });
  // Messages are JSON texts, each ended by a NUL byte.
  fromBrowser.on('data', (chunk) => {
    buffer += chunk.toString('utf8');
    for (let end = buffer.indexOf('\0'); end >= 0; end = buffer.indexOf('\0')) {
      const message = JSON.parse(buffer.slice(0, end));
      buffer = buffer.slice(end + 1);
      const waiter = message.id !== undefined ? pending.get(message.id) : undefined;
      if (!waiter) continue;
      pending.delete(message.id);
      if (message.error) waiter.reject(new Error(`${waiter.method}: ${message.error.message}`));
      else waiter.resolve(message.result);
    }
  });

  const send = (method, params = {}, sessionId = undefined) => new Promise((resolve, reject) => {
    if (exited) { reject(new Error(`chromium is gone (${method})`)); return; }
    const id = ++nextId;
    pending.set(id, { resolve, reject, method });
    toBrowser.write(JSON.stringify({ id, method, params, ...(sessionId ? { sessionId } : {}) }) + '\0');
  });

  // A new tab; its session evaluates and navigates in it.
  const openTab = async (url, initScript) => {
    const { targetId } = await send('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await send('Target.attachToTarget', { targetId, flatten: true });
    await send('Page.enable', {}, sessionId);
    if (initScript) await send('Page.addScriptToEvaluateOnNewDocument', { source: initScript }, sessionId);
    if (url) await send('Page.navigate', { url }, sessionId);
    const evaluate = async (expression) => {
      const reply = await send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true }, sessionId);
      if (reply.exceptionDetails) {
        throw new Error(`${expression}: ${reply.exceptionDetails.exception?.description ?? reply.exceptionDetails.text}`);
      }
      return reply.result.value;
    };
    const screenshot = async (file) => {
      const { data } = await send('Page.captureScreenshot', { format: 'png' }, sessionId);
      fs.writeFileSync(file, Buffer.from(data, 'base64'));
    };
    return {
      targetId, evaluate, screenshot,
      activate: () => send('Target.activateTarget', { targetId }),
      close: () => send('Target.closeTarget', { targetId }),
    };
  };

  const close = async () => {
    const sleep = (ms) => new Promise((r) => setTimeout(r, ms));
    if (!exited) {
      send('Browser.close').catch(() => {});
      await Promise.race([gone, sleep(3000)]);
    }
    if (!exited) {
      child.kill('SIGKILL');
      await Promise.race([gone, sleep(2000)]);
    }
    fs.rmSync(profile, { recursive: true, force: true });
  };

  return { send, openTab, close };
}
