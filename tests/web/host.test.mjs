// The host in the browser is the desktop's sandbox: host_probe.cpp makes the
// game's calls, and the analytics come as lines on the console, the purchase
// is confirmed and the video watched after their while of game time.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useBrowser } from './browser.mjs';

const pages = useBrowser();

test('analytics go to the console, and the store and videos answer in game time', async () => {
  const probe = await pages.open(`/web-test/probe.html?host_probe`);
  await probe.waitForLine(/^probe: done/);
  const analytics = probe.lines.filter((line) => line.startsWith('analytics: '))
    .map((line) => JSON.parse(line.slice('analytics: '.length)));
  assert.deepEqual(analytics.map(({ time, ...rest }) => rest),
    [{ event: 'startLevel', level: 3 }, { event: 'commitLeaderBoard', stars: 2, level: 3 }]);
  const reports = probe.lines.flatMap((line) => {
    const found = /^probe: (\w+) '([^']*)' at ([\d.]+) s/.exec(line);
    return found ? [{ what: found[1], data: found[2], at: Number(found[3]) }] : [];
  });
  assert.deepEqual(reports.map(({ what, data }) => [what, data]),
    [['checkpay', 'com.quorvale.gems80'], ['watchvedio', '']]);
  // Each comes after its while of game time (1.5 s for a purchase, 3 s for a video), a frame or so late.
  assert.ok(Math.abs(reports[0].at - 1.5) < 0.05, `the purchase came at ${reports[0].at} s`);
  assert.ok(Math.abs(reports[1].at - 3) < 0.05, `the video ended at ${reports[1].at} s`);
  await probe.close();
});
