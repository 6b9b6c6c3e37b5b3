// In the browser the address policy reads addresses with the browser's own
// parser: address_probe.cpp holds it to the cases the desktop's libcurl
// reader is held to, and prints every answer that differs.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useBrowser } from './browser.mjs';

const pages = useBrowser();

test('the browser reads addresses for the address policy as libcurl does on the desktop', async () => {
  const probe = await pages.open(`/web-test/probe.html?address_probe`);
  const summary = /^probe: (\d+) addresses, (\d+) answered otherwise/;
  const [, count, wrong] = summary.exec(await probe.waitForLine(summary));
  const differences = probe.lines.filter((line) => line.startsWith("probe: '"));
  assert.deepEqual(differences, []);
  assert.equal(Number(wrong), 0);
  assert.ok(Number(count) > 10, `only ${count} addresses were tried`);
  await probe.close();
});
