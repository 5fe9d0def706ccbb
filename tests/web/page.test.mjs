// The web page in headless Chromium at a phone's viewport (390 x 844 points, 3 pixels a point),
// with WebGL 2 from SwiftShader: the page loads without errors, the bot's earnings are saved and
// read back after a reload, Play starts the shop on a tap and a drag on the screen walks the
// player. Prints the frame rate in the shop.
//   LARKSPIN_WEB_SCREENSHOT=path   also writes the menu as a PNG there
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {mkdtempSync, rmSync, existsSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';
import {pathToFileURL} from 'node:url';
import puppeteer from 'puppeteer-core';

const kPage = resolve(import.meta.dirname, '../../build/web/larkspin.html');
const kViewport = {width: 390, height: 844, deviceScaleFactor: 3, isMobile: true, hasTouch: true};
// The shop's place in the build list, after the loading scene.
const kShopScene = 1;

function probe(page) {
  return page.evaluate(() => JSON.parse(UTF8ToString(Module._larkspin_page_probe())));
}

async function waitFor(page, what, check, seconds) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const state = await page.evaluate(() => typeof Module === 'object' && Module.calledRun ?
        JSON.parse(UTF8ToString(Module._larkspin_page_probe())) : {});
    if (check(state)) return state;
    if (Date.now() > end) assert.fail(`${what}: not within ${seconds} s; the page reads ${JSON.stringify(state)}`);
    await new Promise((done) => setTimeout(done, 200));
  }
}

function distance(a, b) { return Math.hypot(a[0] - b[0], a[1] - b[1]); }

test('the page plays on a phone-sized screen and keeps its saves', {timeout: 300_000}, async () => {
  assert.ok(existsSync(kPage), `${kPage}: missing; scripts/web builds it`);
  const profile = mkdtempSync(join(tmpdir(), 'larkspin-chromium-'));
  const args = ['--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--allow-file-access-from-files'];
  // Chromium's sandbox refuses to start as root, which CI is.
  if (process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: '/usr/bin/chromium', headless: true, userDataDir: profile, args,
  });
  try {
    const page = await browser.newPage();
    const problems = [];
    page.on('pageerror', (error) => problems.push(`page error: ${error.message}`));
    page.on('console', (message) => {
      if (message.type() === 'error') problems.push(`console error: ${message.text()}`);
    });
    await page.setViewport(kViewport);

    // The bot plays until the balance moves and the page has copied the saves; then the game is
    // frozen, as a tab that is closed, so the balance stays the one saved.
    await page.goto(pathToFileURL(kPage).href + '?autoplay');
    const opened = await waitFor(page, 'the shop opens', (s) => s.scene === kShopScene && s.cash !== null, 60);
    await waitFor(page, 'the bot earns', (s) => s.cash !== opened.cash, 180);
    const saved = await page.waitForFunction(() => {
      const saves = Module.saves;
      if (saves.dirty || saves.copying || saves.copies === 0) return false;
      Module.pauseMainLoop();
      return JSON.parse(UTF8ToString(Module._larkspin_page_probe())).cash;
    }, {timeout: 30_000, polling: 100}).then((handle) => handle.jsonValue());
    assert.notEqual(saved, opened.cash);

    await page.goto(pathToFileURL(kPage).href);
    const menu = await waitFor(page, 'the shop opens again', (s) => s.scene === kShopScene && s.cash !== null, 60);
    assert.equal(menu.cash, saved, 'the balance after a reload is the one saved');
    // The canvas fits the screen: its pixels are the viewport's at the capped ratio of 2.
    const canvas = await page.evaluate(() => {
      const c = document.getElementById('canvas');
      const box = c.getBoundingClientRect();
      return {width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height};
    });
    assert.deepEqual(canvas, {width: 780, height: 1688, cssWidth: 390, cssHeight: 844});
    await new Promise((done) => setTimeout(done, 1500));
    if (process.env.LARKSPIN_WEB_SCREENSHOT) {
      await page.screenshot({path: process.env.LARKSPIN_WEB_SCREENSHOT});
    }

    // Play sits below the middle of the menu. Touches go in as DevTools touch events, which the
    // browser hands to the page as a phone's.
    const cdp = await page.createCDPSession();
    const touch = (type, x, y) => cdp.send('Input.dispatchTouchEvent',
        {type, touchPoints: type === 'touchEnd' ? [] : [{x, y, id: 1}]});
    const pause = (milliseconds) => new Promise((done) => setTimeout(done, milliseconds));
    await touch('touchStart', 195, 530);
    await pause(50);
    await touch('touchEnd');
    // The camera shows the shop first; the stick takes touches once it is back on the player.
    const standing = await waitFor(page, 'Play starts the shop', (s) => s.player !== null && s.steers, 30);
    // A drag up from the lower screen: the stick under the thumb walks the player.
    await touch('touchStart', 195, 650);
    for (let step = 1; step <= 10; ++step) {
      await touch('touchMove', 195 + step * 3, 650 - step * 8);
      await pause(30);
    }
    await pause(1500);
    await touch('touchEnd');
    const walked = await probe(page);
    assert.ok(distance(walked.player, standing.player) > 1,
              `the player walked: from ${JSON.stringify(standing.player)} to ${JSON.stringify(walked.player)}`);

    const fps = await page.evaluate(() => new Promise((done) => {
      let frames = 0;
      const start = performance.now();
      const count = () => {
        frames += 1;
        const elapsed = performance.now() - start;
        if (elapsed < 5000) requestAnimationFrame(count);
        else done(frames * 1000 / elapsed);
      };
      requestAnimationFrame(count);
    }));
    console.log(`web: ${fps.toFixed(1)} frames a second in the shop at 390 x 844, ratio 3 (canvas 780 x 1688), SwiftShader`);
    assert.deepEqual(problems, []);
  } finally {
    await browser.close();
    rmSync(profile, {recursive: true, force: true});
  }
});
