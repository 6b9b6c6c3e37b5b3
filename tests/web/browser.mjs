// What the browser tests share: a static server for build/ on the loopback
// address, Debian's Chromium driven by playwright-core (never a browser of its
// own), a page whose console lines can be waited for, and real touches sent
// through the browser's remote-debugging protocol.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { after, before } from 'node:test';

import { chromium } from 'playwright-core';

export const buildDir = path.resolve(fileURLToPath(import.meta.url), '../../../build');
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm' };

// Serves build/ on 127.0.0.1 at a free port; resolves to its base address.
export async function serveBuild() {
  const server = http.createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://host').pathname);
    const file = path.join(buildDir, path.normalize(name));
    try {
      if (!file.startsWith(buildDir + path.sep)) throw new Error('outside');
      const body = await readFile(file);
      response.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
      response.end(body);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { base: `http://127.0.0.1:${server.address().port}`, close: () => server.close() };
}

// The chromium on PATH, or $CHROMIUM.
export async function launchChromium() {
  const executablePath = process.env.CHROMIUM || execFileSync('which', ['chromium']).toString().trim();
  return chromium.launch({
    executablePath,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// For a test file: the server and Chromium, started before its tests and stopped after them.
export function useBrowser() {
  const shared = {};
  before(async () => {
    shared.server = await serveBuild();
    shared.browser = await launchChromium();
  });
  after(async () => {
    await shared.browser?.close();
    shared.server?.close();
  });
  return {
    // A page in a fresh profile (openPhone), and the address of `path` under build/.
    phone: (screen) => openPhone(shared.browser, screen),
    url: (path) => `${shared.server.base}${path}`,
    // A fresh page at `path`.
    async open(path, screen) {
      const phone = await this.phone(screen);
      await phone.page.goto(this.url(path));
      return phone;
    },
  };
}

// A page in a fresh profile of a phone (or any screen); its console lines are kept.
export async function openPhone(browser, { width = 360, height = 640, scale = 2 } = {}) {
  const context = await browser.newContext({
    viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true, isMobile: true,
  });
  const page = await context.newPage();
  const lines = [];
  const waiting = new Set();
  page.on('console', (message) => {
    lines.push(message.text());
    for (const wait of waiting) wait();
  });
  page.on('pageerror', (error) => lines.push(`pageerror: ${error.message}`));
  const cdp = await context.newCDPSession(page);
  return {
    page,
    lines,
    // Resolves to the first line from `from` on that passes `test`, else fails after `ms`.
    waitFor(test, what, { from = 0, ms = 20000 } = {}) {
      return new Promise((resolve, reject) => {
        const check = () => {
          const found = lines.slice(from).find(test);
          if (found === undefined) return false;
          waiting.delete(check);
          clearTimeout(timer);
          resolve(found);
          return true;
        };
        const timer = setTimeout(() => {
          waiting.delete(check);
          reject(new Error(`no console line ${what} in ${ms} ms; seen:\n${lines.slice(from).join('\n')}`));
        }, ms);
        if (!check()) waiting.add(check);
      });
    },
    waitForLine(pattern, options) {
      return this.waitFor((line) => pattern.test(line), `like ${pattern}`, options);
    },
    // The game's trace (?trace=-): its JSON lines from `from` on, read.
    trace(from = 0) {
      return lines.slice(from).flatMap((line) => {
        const event = traceEvent(line);
        return event ? [event] : [];
      });
    },
    // Resolves to the first trace event from `from` on that has all of `fields`.
    waitForEvent(fields, options) {
      return this.waitFor((line) => matches(traceEvent(line), fields), `of the trace with ${JSON.stringify(fields)}`,
        options).then(traceEvent);
    },
    // Fingers down, moved or lifted: [{ id, x, y }] in CSS pixels, as a touch screen sends them.
    touch(type, points) {
      return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    },
    async tap({ x, y }) {
      await this.touch('touchStart', [{ id: 1, x, y }]);
      await page.waitForTimeout(60);
      await this.touch('touchEnd', []);
    },
    // One finger down at `from`, moved to `to` in a few steps, lifted there.
    async drag(from, to, steps = 6) {
      await this.touch('touchStart', [{ id: 1, ...from }]);
      for (let i = 1; i <= steps; i++) {
        await page.waitForTimeout(20);
        await this.touch('touchMove', [{ id: 1, x: from.x + ((to.x - from.x) * i) / steps,
          y: from.y + ((to.y - from.y) * i) / steps }]);
      }
      await this.touch('touchEnd', []);
    },
    // Where the game shows `what` (a node's name or a layer's class, or "cell ROW COL" on the
    // board), in CSS pixels, once it is on screen; fails after `ms`.
    async where(what, { ms = 10000 } = {}) {
      const until = Date.now() + ms;
      for (;;) {
        const found = JSON.parse(await page.evaluate((name) => ccall('qv_where', 'string', ['string'], [name]), what));
        if (found) return this.at(...found);
        if (Date.now() > until) throw new Error(`the game shows no ${what} in ${ms} ms`);
        await page.waitForTimeout(100);
      }
    },
    // A point of the game's canvas (450 units wide, y up from the bottom, as the layouts and
    // journeys give them) in the page's CSS pixels.
    at(x, y) {
      return page.evaluate(([cx, cy]) => {
        const box = document.getElementById('canvas').getBoundingClientRect();
        const scale = box.width / 450;
        return { x: box.left + cx * scale, y: box.top + box.height - cy * scale };
      }, [x, y]);
    },
    audioState: () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none'),
    close: () => context.close(),
  };
}

// A trace line read, or null for any other line.
function traceEvent(line) {
  if (!line.startsWith('{"t":')) return null;
  try {
    return JSON.parse(line);
  } catch {
    return null;
  }
}

function matches(event, fields) {
  return event !== null && Object.entries(fields).every(([key, value]) => event[key] === value);
}
