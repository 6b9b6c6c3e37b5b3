// The social network in the browser is the sandbox, as on the desktop:
// social_probe.cpp logs in through the social session and prints the friend
// table once every friend's picture is kept.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useBrowser } from './browser.mjs';

const pages = useBrowser();

test('a login to the sandbox brings the made-up friends, and their pictures are kept', async () => {
  const probe = await pages.open(`/web-test/probe.html?social_probe`);
  await probe.waitForLine(/^probe: done/);
  assert.ok(probe.lines.some((line) => /^probe: login 0\b/.test(line)), 'the login failed');
  const friends = probe.lines.flatMap((line) => {
    const found = /^probe: friend (\d+) '([^']*)' at (\d+), picture (\w+)/.exec(line);
    return found ? [{ id: found[1], name: found[2], level: Number(found[3]), picture: found[4] }] : [];
  });
  assert.equal(friends.length, 8, 'the player and seven friends');
  assert.equal(friends[1].name, 'Mara Quill');
  assert.deepEqual(friends.filter((f) => f.picture !== 'kept'), [], 'pictures were not kept');
  const files = await probe.page.evaluate(() => FS.readdir('/data').filter((name) => name.startsWith('FBpic')));
  assert.deepEqual(files.sort(), friends.map((f) => `FBpic${f.id}`).sort());
  await probe.close();
});
