// The browser build played in Debian's headless Chromium as on a phone, read
// through the game's trace on the console (?trace=-): it opens on its main
// menu, real touches reach it (the first finger is the finger), play leads
// through the loading screen to the map, sound starts with the first touch,
// the browser's back button is the back key, the player's data is there
// after a reload, a round has its pictures, and the page fills phone and
// tablet screens in portrait.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import path from 'node:path';
import { before, test } from 'node:test';

import { buildDir, useBrowser } from './browser.mjs';

const shots = path.join(buildDir, 'web-test', 'screens');
const pages = useBrowser();
before(() => mkdir(shots, { recursive: true }));

const firstFrame = /^web: first frame drawn (\d+) ms/;
const restored = /^web storage: (\d+) saved files restored/;
// A point of the main menu with nothing on it, in canvas units.
const emptyPoint = [225, 230];
// The play button pops in over its first half second.
const poppedIn = 800;

// The game's main menu, with the play button in place, on a fresh page (or on `phone`).
async function openMenu(phone) {
  phone ??= await pages.phone();
  await phone.page.goto(pages.url('/web/index.html?trace=-'));
  await phone.waitForEvent({ event: 'scene', name: 'MainMenuScene' });
  await phone.waitForLine(firstFrame);
  await phone.page.waitForTimeout(poppedIn);
  return phone;
}

// On the map a player not connected today is offered to connect; these journeys turn it down.
async function declineConnectOffer(phone, from) {
  await phone.waitForEvent({ event: 'dialog', open: 'ConnectFbLayer' }, { from });
  await phone.page.waitForTimeout(500);  // the offer has slid in
  const closing = phone.lines.length;
  await phone.tap(await phone.where('btn_close'));
  await phone.waitForEvent({ event: 'dialog', close: 'ConnectFbLayer' }, { from: closing });
  await phone.page.waitForTimeout(300);  // and away
}

test('play, touched on the main menu, leads to the map, and what the player set is there after a reload',
  async () => {
    const phone = await openMenu();
    const ms = Number(firstFrame.exec(phone.lines.find((line) => firstFrame.test(line)))[1]);
    console.log(`first main-menu frame ${ms} ms after the page began loading`);
    assert.ok(phone.trace().some((e) => e.event === 'sound' && e.music), 'the menu music starts');

    let from = phone.lines.length;
    await phone.tap(await phone.where('btn_music'));
    await phone.waitForEvent({ event: 'data', key: 'music', value: true }, { from });
    await phone.tap(await phone.where('btn_play'));
    await phone.waitForEvent({ event: 'scene', name: 'LoadingShowScene' }, { from });
    await phone.waitForEvent({ event: 'scene', name: 'MapScene' }, { from });
    await phone.page.waitForTimeout(500);
    await phone.page.screenshot({ path: path.join(shots, 'phone-720x1280-map.png') });

    from = phone.lines.length;
    await phone.page.reload();
    await phone.waitForEvent({ event: 'scene', name: 'MainMenuScene' }, { from });
    const count = Number(restored.exec(await phone.waitForLine(restored, { from }))[1]);
    assert.ok(count >= 1, 'nothing was restored');
    const settings = await phone.page.evaluate(() => FS.readFile('/data/settings.txt', { encoding: 'utf8' }));
    assert.match(settings, /^bool music 1$/m, 'the music switch is not in the stored data');
    const again = phone.trace(from);
    assert.ok(!again.some((e) => e.event === 'sound' && e.music), 'the music started although switched off');
    assert.ok(!again.some((e) => e.event === 'data' && e.key === 'isfirst'), 'the first run was set up again');
    await phone.page.waitForTimeout(poppedIn);
    await phone.page.screenshot({ path: path.join(shots, 'phone-720x1280-menu-after-reload.png') });
    await phone.close();
  });

test('a second finger is not a touch, sound starts with the first, and the back button is the back key',
  async () => {
    const phone = await openMenu();
    assert.equal(await phone.audioState(), 'suspended', 'sound before any touch');

    // A finger that lands while the first is down is ignored: its tap on play does nothing.
    let from = phone.lines.length;
    const first = await phone.at(...emptyPoint);
    await phone.touch('touchStart', [{ id: 1, ...first }]);
    await phone.touch('touchStart', [{ id: 1, ...first }, { id: 2, ...(await phone.where('btn_play')) }]);
    await phone.touch('touchMove', [{ id: 1, ...first }]);
    await phone.touch('touchEnd', []);
    await phone.page.waitForTimeout(300);
    assert.ok(!phone.trace(from).some((e) => e.event === 'scene'), 'the second finger pressed play');
    assert.equal(await phone.audioState(), 'running', 'sound after the first touch');

    await phone.tap(await phone.where('btn_play'));
    await phone.waitForEvent({ event: 'scene', name: 'MapScene' }, { from });
    await declineConnectOffer(phone, from);
    // Back on the map: the main menu, and the page stays.
    from = phone.lines.length;
    await phone.page.goBack();
    await phone.waitForEvent({ event: 'scene', name: 'MainMenuScene' }, { from });
    assert.ok(phone.page.url().includes('/web/index.html'), `left for ${phone.page.url()}`);
    // Back on the main menu ends the game, and the page goes back to where the player came from.
    await phone.page.waitForTimeout(poppedIn);
    from = phone.lines.length;
    await phone.page.goBack();
    await phone.waitForLine(/^web: the game has ended/, { from });
    await phone.page.waitForURL('about:blank');
    await phone.close();
  });

// The first round, from the main menu on: each step a real touch where the game shows its button.
for (const screen of [
  { name: 'phone-720x1280', width: 360, height: 640, scale: 2 },
  { name: 'tablet-768x1024', width: 768, height: 1024, scale: 2 },
]) {
  test(`on a ${screen.name} screen, touches lead from the menu through the map into a round and swap there`,
    async () => {
      const phone = await openMenu(await pages.phone(screen));
      const from = phone.lines.length;
      await phone.tap(await phone.where('btn_play'));
      await phone.waitForEvent({ event: 'scene', name: 'MapScene' }, { from });
      await declineConnectOffer(phone, from);
      await phone.tap(await phone.where('level_1'));
      await phone.waitForEvent({ event: 'dialog', open: 'SelectReadyLayer' }, { from });
      await phone.page.waitForTimeout(500);  // the dialog has dropped in
      await phone.page.screenshot({ path: path.join(shots, `${screen.name}-level-start.png`) });
      await phone.tap(await phone.where('btn_play'));
      const start = await phone.waitForEvent({ event: 'host', call: 'startLevel' }, { from });
      assert.deepEqual(start.args, [1], 'the round started is not level 1');
      await phone.waitForEvent({ event: 'scene', name: 'GameFightScene' }, { from });

      // The tutorial shows the swap: the heart at row 1, column 3 dragged down onto its neighbour.
      await phone.where('guide_swap');
      const swapped = phone.lines.length;
      await phone.drag(await phone.where('cell 1 3'), await phone.where('cell 0 3'));
      await phone.waitForEvent({ event: 'sound', file: 'sounds/effect_clear_normal.ogg' }, { from: swapped });
      await phone.where('guide_goal_1');  // the tutorial goes on to the goal
      await phone.page.screenshot({ path: path.join(shots, `${screen.name}-round.png`) });
      await phone.close();
    });
}

test('a round opened from the address\'s query has every picture on a 3x phone', async () => {
  const phone = await pages.open('/web/index.html?trace=-&level=1', { width: 360, height: 800, scale: 3 });
  await phone.waitForEvent({ event: 'scene', name: 'GameFightScene' });
  await phone.waitForLine(firstFrame);
  await phone.page.waitForTimeout(1000);
  const missing = phone.lines.filter((line) => /no picture|not found|cannot/.test(line) && !line.startsWith('{'));
  assert.deepEqual(missing, [], 'the round lacks content');
  await phone.page.screenshot({ path: path.join(shots, 'phone-1080x2400-round.png') });
  await phone.close();
});

// Each screen with the pictures it downloads besides the 1x content: the 2x ones, for a density
// over 1.1 pixels a canvas unit (platform/io/picture_sets.cpp); no page downloads 3x pictures.
for (const screen of [
  { name: 'phone-720x1280', width: 360, height: 640, scale: 2, extra: ['quorvale-pictures-2x.data'] },
  { name: 'phone-1080x2400', width: 360, height: 800, scale: 3, extra: ['quorvale-pictures-2x.data'] },
  { name: 'tablet-768x1024', width: 768, height: 1024, scale: 2, extra: ['quorvale-pictures-2x.data'] },
  { name: 'phone-480x800', width: 480, height: 800, scale: 1, extra: [] },
]) {
  test(`the canvas fills a ${screen.name} screen in portrait, at its pixels, with its pictures`, async () => {
    const phone = await pages.phone(screen);
    const downloads = [];
    phone.page.on('request', (request) => downloads.push(path.basename(new URL(request.url()).pathname)));
    const from = phone.lines.length;
    await openMenu(phone);
    const canvas = await phone.page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return { width: box.width, height: box.height, pixels: [c.width, c.height] };
    });
    // A page wider than 3:4 gets a 3:4 column in its middle.
    const width = Math.min(screen.width, (screen.height * 3) / 4);
    assert.deepEqual(canvas, {
      width, height: screen.height, pixels: [width * screen.scale, screen.height * screen.scale],
    });
    assert.deepEqual(downloads.filter((name) => name.endsWith('.data')).sort(),
      ['quorvale-content.data', ...screen.extra], 'the content at 1x and the denser pictures');
    const missing = phone.lines.slice(from).filter((line) => /not found|cannot/.test(line));
    assert.deepEqual(missing, [], 'the menu lacks content');
    await phone.page.screenshot({ path: path.join(shots, `${screen.name}-menu.png`) });
    await phone.close();
  });
}
