// The player's data in the browser's storage, through the game's own settings
// store (storage_probe.cpp saves once a frame): a reload finds what was saved,
// and a reload in the middle of the saves finds the last whole one, never a
// broken file, a fallback to the backup or a value that was never saved.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useBrowser } from './browser.mjs';

const pages = useBrowser();

const found = /^probe: found count=(\d+) kept=(\d+)/;
const saves = 40;

async function load(probe, action) {
  const from = probe.lines.length;
  await action();
  const line = await probe.waitForLine(found, { from });
  const [, count, kept] = found.exec(line);
  const trouble = probe.lines.slice(from).filter((l) => /^settings:|^web storage: (a save|cannot)|pageerror/.test(l));
  assert.deepEqual(trouble, [], 'the data did not load cleanly');
  return { count: Number(count), kept: Number(kept), from };
}

test('saved data survives reloads, also in the middle of a save', async () => {
  const probe = await pages.phone();
  const first = await load(probe, () => probe.page.goto(pages.url('/web-test/probe.html?storage_probe')));
  assert.deepEqual([first.count, first.kept], [0, 0], 'a fresh profile has no data');
  await probe.waitForLine(/^probe: done/, { from: first.from });
  await probe.page.waitForTimeout(300);  // the last save reaches the browser's storage

  let expected = saves;
  const again = await load(probe, () => probe.page.reload());
  assert.deepEqual([again.count, again.kept], [expected, 42], 'every save was kept');

  // Reloads at different moments while the saves go on.
  for (const waitMs of [0, 2, 5, 11, 23, 47]) {
    const from = probe.lines.length;
    await probe.waitForLine(/^probe: saved \d+/, { from });
    await probe.page.waitForTimeout(waitMs);
    const after = await load(probe, () => probe.page.reload());
    assert.equal(after.kept, 42, `the value saved once was lost (reload ${waitMs} ms into the saves)`);
    // A page makes at most `saves` saves, each one more than the last it found.
    assert.ok(after.count >= expected && after.count <= expected + saves,
      `found ${after.count}, not one of the saves after the last reload's ${expected}`);
    expected = after.count;
  }

  // Left alone, every save is kept.
  const last = await load(probe, () => probe.page.reload());
  await probe.waitForLine(/^probe: done/, { from: last.from });
  await probe.page.waitForTimeout(300);
  const final = await load(probe, () => probe.page.reload());
  assert.deepEqual([final.count, final.kept], [last.count + saves, 42]);
  await probe.close();
});
