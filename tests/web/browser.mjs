// What the browser tests share: a static server for build/ on the loopback
// address, Debian's Chromium driven by playwright-core (never a browser of its
// own), a page whose console lines can be waited for, and real touches sent
// through the browser's remote-debugging protocol.
import { execFileSync } from 'node:child_process';
import { readFile } from 'node:fs/promises';
import http from 'node:http';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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
    // Resolves to the first line from `from` on that matches, else fails after `ms`.
    waitForLine(pattern, { from = 0, ms = 20000 } = {}) {
      return new Promise((resolve, reject) => {
        const check = () => {
          const found = lines.slice(from).find((line) => pattern.test(line));
          if (found === undefined) return false;
          waiting.delete(check);
          clearTimeout(timer);
          resolve(found);
          return true;
        };
        const timer = setTimeout(() => {
          waiting.delete(check);
          reject(new Error(`no console line like ${pattern} in ${ms} ms; seen:\n${lines.join('\n')}`));
        }, ms);
        if (!check()) waiting.add(check);
      });
    },
    // Fingers down, moved or lifted: [{ id, x, y }] in CSS pixels, as a touch screen sends them.
    touch(type, points) {
      return cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    },
    async tap(x, y) {
      await this.touch('touchStart', [{ id: 1, x, y }]);
      await page.waitForTimeout(60);
      await this.touch('touchEnd', []);
    },
    audioState: () => page.evaluate(() => Module.SDL2?.audioContext?.state ?? 'none'),
    close: () => context.close(),
  };
}
