// A static file server for the built site on 127.0.0.1, on a port the system picks.
import fs from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.json': 'application/json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
};

// Serves the files under root; `extra` maps URL paths to files elsewhere (test pages).
// Every response is uncached, so a reload fetches the game again as a first visit would.
export async function serveSite(root, extra = {}) {
  const base = path.resolve(root);
  const server = http.createServer(async (req, res) => {
    let file = null;
    try {
      const urlPath = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
      if (extra[urlPath]) {
        file = extra[urlPath];
      } else {
        const candidate = path.resolve(base, '.' + (urlPath === '/' ? '/index.html' : urlPath));
        if (candidate === base || candidate.startsWith(base + path.sep)) file = candidate;
      }
      if (!file || req.method !== 'GET') throw new Error('not served');
      const body = await fs.readFile(file);
      res.writeHead(200, {
        'Content-Type': TYPES[path.extname(file).toLowerCase()] || 'application/octet-stream',
        'Content-Length': body.length,
        'Cache-Control': 'no-store',
      });
      res.end(body);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain; charset=utf-8' });
      res.end('not found\n');
    }
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  const { port } = server.address();
  return {
    url: `http://127.0.0.1:${port}/`,
    close: () => new Promise((resolve) => {
      server.closeAllConnections?.();
      server.close(() => resolve());
    }),
  };
}
