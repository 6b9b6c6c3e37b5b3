// The browser build played in Debian's headless Chromium as on a phone:
// the game starts and draws, real touches reach it (the first finger is the
// finger), sound starts with the first touch, the browser's back button is the
// back key, and the page fills phone and tablet screens in portrait.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { buildDir, launchChromium, openPhone, serveBuild } from './browser.mjs';

const shots = path.join(buildDir, 'web-test', 'screens');
let server;
let browser;

before(async () => {
  await mkdir(shots, { recursive: true });
  server = await serveBuild();
  browser = await launchChromium();
});
after(async () => {
  await browser?.close();
  server?.close();
});

const firstFrame = /^web: first frame drawn (\d+) ms/;
// The board asks the host for the app's level as it opens.
const boardOpened = /^appleve:/;
// Level 1's row in the start screen's list, in CSS pixels of a 360-wide page.
const levelOne = { x: 110, y: 318 };

test('the game starts, draws its first frame within two seconds and plays with touches', async () => {
  const phone = await openPhone(browser);
  await phone.page.goto(`${server.base}/web/index.html`);
  const ms = Number(firstFrame.exec(await phone.waitForLine(firstFrame))[1]);
  console.log(`first frame ${ms} ms after the page began loading`);
  assert.ok(ms < 2000, `first frame after ${ms} ms`);
  assert.equal(await phone.audioState(), 'suspended', 'sound before any touch');

  // A second finger that lands while the first is down is not a touch: its tap on level 1 does nothing.
  await phone.touch('touchStart', [{ id: 1, x: 180, y: 40 }]);
  await phone.touch('touchStart', [{ id: 1, x: 180, y: 40 }, { id: 2, ...levelOne }]);
  await phone.touch('touchMove', [{ id: 1, x: 180, y: 40 }]);
  await phone.touch('touchEnd', []);
  await phone.page.waitForTimeout(300);
  assert.ok(!phone.lines.some((line) => boardOpened.test(line)), 'the second finger opened a level');
  assert.equal(await phone.audioState(), 'running', 'sound after the first touch');

  const seen = phone.lines.length;
  await phone.tap(levelOne.x, levelOne.y);
  await phone.waitForLine(boardOpened, { from: seen });
  await phone.page.waitForTimeout(500);
  await phone.page.screenshot({ path: path.join(shots, 'phone-720x1280-board.png') });

  // The browser's back button is the back key: the board goes back to the list, and the list's
  // own back key ends the game, which leaves the page.
  await phone.page.goBack();
  await phone.page.waitForTimeout(500);
  assert.ok(phone.page.url().endsWith('/web/index.html'), `left for ${phone.page.url()}`);
  const again = phone.lines.length;
  await phone.tap(levelOne.x, levelOne.y);
  await phone.waitForLine(boardOpened, { from: again });
  await phone.close();
});

for (const screen of [
  { name: 'phone-720x1280', width: 360, height: 640, scale: 2 },
  { name: 'phone-1080x2400', width: 360, height: 800, scale: 3 },
  { name: 'tablet-768x1024', width: 768, height: 1024, scale: 2 },
]) {
  test(`the canvas fills a ${screen.name} screen in portrait, at its pixels`, async () => {
    const phone = await openPhone(browser, screen);
    await phone.page.goto(`${server.base}/web/index.html`);
    await phone.waitForLine(firstFrame);
    await phone.page.waitForTimeout(800);
    const canvas = await phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: box.width, height: box.height, pixels: [c.width, c.height] };
    });
    assert.deepEqual(canvas, {
      width: screen.width, height: screen.height,
      pixels: [screen.width * screen.scale, screen.height * screen.scale],
    });
    await phone.page.screenshot({ path: path.join(shots, `${screen.name}-start.png`) });
    await phone.close();
  });
}
