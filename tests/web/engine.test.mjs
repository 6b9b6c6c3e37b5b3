// Where the browser build does a thing its own way, it must answer as the
// desktop does: addresses for the address policy read with the browser's own
// parser (address_probe.cpp, on the cases libcurl's reader is held to), and
// numbers read and written without the standard library's float conversions
// (numbers_probe.cpp). Each probe prints every answer that differs, then a
// count of what it tried and of what differed.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { useBrowser } from './browser.mjs';

const pages = useBrowser();
const summary = /^probe: (\d+) \w+, (\d+) answered otherwise than on the desktop/;

for (const [probe, what] of [
  ['address_probe', 'the browser reads addresses for the address policy as libcurl does'],
  ['numbers_probe', 'numbers are read and written as the desktop\'s standard library does'],
]) {
  test(what, async () => {
    const page = await pages.open(`/web-test/probe.html?${probe}`);
    const [, tried, wrong] = summary.exec(await page.waitForLine(summary));
    const differences = page.lines.filter((line) => line.startsWith('probe: ') && !summary.test(line));
    assert.deepEqual(differences, []);
    assert.equal(Number(wrong), 0);
    assert.ok(Number(tried) > 5, `only ${tried} tried`);
    await page.close();
  });
}
