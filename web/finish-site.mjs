// Finishes the browser build's site folder after the module is linked:
//  - the app icons, painted by the icons program from the game's art (with --icons);
//  - the app manifest (name, portrait, standalone, the page's theme colour, the icons);
//  - the service worker, with the build's identity (a hash of every other file of the
//    site) and the list of files it keeps; the identity also goes into index.html's
//    <meta name="boilerworks-build">, which the hash reads as empty;
//  - a gzip (level 9) and a brotli (quality 11) copy beside each file, where smaller, which
//    the server sends to a browser that takes them.
//   node web/finish-site.mjs SITE_DIR [--icons boilerworks-icons.js]
// It may run again on a finished folder (after a change to its index.html, say): it makes
// everything but the icons anew.
import { execFileSync } from 'node:child_process';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const ICONS = [
  { src: 'icon-192.png', sizes: '192x192', type: 'image/png', purpose: 'any' },
  { src: 'icon-512.png', sizes: '512x512', type: 'image/png', purpose: 'any' },
  { src: 'icon-maskable-512.png', sizes: '512x512', type: 'image/png', purpose: 'maskable' },
];
const MODULE_FILES = ['boilerworks.js', 'boilerworks.wasm', 'boilerworks.data'];
const MANIFEST = 'manifest.webmanifest';
const WORKER = 'sw.js';
const TEXT = new Set(['.html', '.js', '.webmanifest']);

function fail(message) {
  console.error(`finish-site: ${message}`);
  process.exit(1);
}

function readArguments(argv) {
  const args = { site: null, icons: null };
  for (let i = 0; i < argv.length; ++i) {
    if (argv[i] === '--icons' && i + 1 < argv.length) args.icons = argv[++i];
    else if (!args.site && !argv[i].startsWith('--')) args.site = argv[i];
    else fail(`unexpected argument '${argv[i]}'; usage: finish-site.mjs SITE_DIR [--icons ICONS_JS]`);
  }
  if (!args.site) fail('usage: finish-site.mjs SITE_DIR [--icons ICONS_JS]');
  return args;
}

// The page's theme colour is the one source of the manifest's colours and the icons' backdrop.
function themeColour(indexHtml) {
  const found = indexHtml.match(/<meta name="theme-color" content="(#[0-9a-fA-F]{6})">/);
  if (!found) fail('index.html has no <meta name="theme-color" content="#rrggbb">');
  return found[1].toLowerCase();
}

function manifest(colour) {
  return `${JSON.stringify({
    name: 'Boilerworks',
    short_name: 'Boilerworks',
    description: 'Weld the cracks, sell the water.',
    start_url: './',
    scope: './',
    display: 'standalone',
    orientation: 'portrait',
    theme_color: colour,
    background_color: colour,
    icons: ICONS,
  }, null, 2)}\n`;
}

const BUILD_META = /<meta name="boilerworks-build" content="[0-9a-f]*">/;
const buildMeta = (build) => `<meta name="boilerworks-build" content="${build}">`;

// A hash of the files' names and contents (index.html's with an empty build): any change to
// any of them makes a new build.
function buildIdentity(site, files) {
  const hash = crypto.createHash('sha256');
  for (const file of [...files].sort()) {
    let body = fs.readFileSync(path.join(site, file));
    if (file === 'index.html') body = Buffer.from(body.toString('utf8').replace(BUILD_META, buildMeta('')));
    hash.update(file).update('\0').update(body).update('\0');
  }
  return hash.digest('hex').slice(0, 16);
}

function worker(build, files) {
  const source = fs.readFileSync(path.join(here, WORKER), 'utf8');
  if (!source.includes("'__BUILD__'") || !source.includes("['__FILES__']")) fail(`${WORKER} lacks its placeholders`);
  return source.replace("'__BUILD__'", JSON.stringify(build)).replace("['__FILES__']", JSON.stringify(files));
}

function compressBeside(site, file) {
  const body = fs.readFileSync(path.join(site, file));
  const text = TEXT.has(path.extname(file));
  const copies = {
    '.gz': zlib.gzipSync(body, { level: 9 }),
    '.br': zlib.brotliCompressSync(body, {
      params: {
        [zlib.constants.BROTLI_PARAM_QUALITY]: 11,
        [zlib.constants.BROTLI_PARAM_MODE]: text ? zlib.constants.BROTLI_MODE_TEXT : zlib.constants.BROTLI_MODE_GENERIC,
        [zlib.constants.BROTLI_PARAM_SIZE_HINT]: body.length,
      },
    }),
  };
  for (const [suffix, copy] of Object.entries(copies)) {
    const target = path.join(site, file + suffix);
    if (copy.length < body.length) fs.writeFileSync(target, copy);
    else fs.rmSync(target, { force: true });
  }
}

function main() {
  const { site, icons } = readArguments(process.argv.slice(2));
  const indexPath = path.join(site, 'index.html');
  if (!fs.existsSync(indexPath)) fail(`no index.html in ${site}`);
  const indexHtml = fs.readFileSync(indexPath, 'utf8');
  const colour = themeColour(indexHtml);
  if (!BUILD_META.test(indexHtml)) fail('index.html has no <meta name="boilerworks-build" content="">');
  // Emscripten's node loader of this vintage mistakes node's own fetch for a browser's.
  if (icons) execFileSync(process.execPath, ['--no-experimental-fetch', icons, site, colour], { stdio: 'inherit' });

  const files = ['index.html', ...MODULE_FILES, MANIFEST, ...ICONS.map((icon) => icon.src)];
  fs.writeFileSync(path.join(site, MANIFEST), manifest(colour));
  for (const file of files) {
    if (!fs.existsSync(path.join(site, file))) fail(`${file} is missing from ${site}`);
  }
  const build = buildIdentity(site, files);
  fs.writeFileSync(indexPath, indexHtml.replace(BUILD_META, buildMeta(build)));
  fs.writeFileSync(path.join(site, WORKER), worker(build, files));
  for (const file of [...files, WORKER]) compressBeside(site, file);
  console.log(`finish-site: build ${build}, ${files.length + 1} files in ${site}`);
}

main();
