// The node runner plays the same game as the native program: one seed, 600 game seconds of
// autoplay, the same trace line for line once wall time and memory are left out.
//   LARKSPIN_NATIVE   the native program (default build/debug/larkspin)
import {test} from 'node:test';
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {mkdtempSync, readFileSync, rmSync, existsSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {join, resolve} from 'node:path';

const kRoot = resolve(import.meta.dirname, '../..');
const kNative = process.env.LARKSPIN_NATIVE || join(kRoot, 'build/debug/larkspin');
const kRunner = join(kRoot, 'build/web/larkspin.js');
const kRun = ['--headless', '--autoplay', '--speed', '--seconds', '600', '--seed', '1'];

// The fields that measure the machine rather than the game.
const kMachineFields = ['wall_seconds', 'rss_kb'];

function lines(path) {
  return readFileSync(path, 'utf8').trimEnd().split('\n').map((line) => {
    const event = JSON.parse(line);
    for (const field of kMachineFields) delete event[field];
    return JSON.stringify(event);
  });
}

test('the node runner writes the native trace', {timeout: 600_000}, () => {
  for (const program of [kNative, kRunner]) assert.ok(existsSync(program), `${program}: missing`);
  const folder = mkdtempSync(join(tmpdir(), 'larkspin-trace-'));
  try {
    const native = join(folder, 'native.jsonl');
    const web = join(folder, 'web.jsonl');
    let start = performance.now();
    // Each run starts from a store of its own, as on a new machine.
    execFileSync(kNative, [...kRun, '--quiet', '--prefs', join(folder, 'native.sqlite'), '--trace', native],
                 {stdio: 'ignore'});
    const nativeSeconds = (performance.now() - start) / 1000;
    start = performance.now();
    execFileSync('node', ['--no-experimental-fetch', kRunner, ...kRun, '--quiet',
                          '--prefs', join(folder, 'web.sqlite'), '--trace', web], {stdio: 'ignore'});
    const webSeconds = (performance.now() - start) / 1000;
    console.log(`trace: native ${nativeSeconds.toFixed(1)} s, node ${webSeconds.toFixed(1)} s`);
    const expected = lines(native);
    const got = lines(web);
    assert.ok(expected.length > 100, `the native trace has only ${expected.length} lines`);
    const first = expected.findIndex((line, i) => line !== got[i]);
    assert.equal(first === -1 ? got.length : first, expected.length,
                 `the traces part at line ${first + 1}:\n native ${expected[first]}\n node   ${got[first]}`);
  } finally {
    rmSync(folder, {recursive: true, force: true});
  }
});
