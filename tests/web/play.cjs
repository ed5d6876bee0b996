// The browser's build played on an emulated phone held sideways, in headless
// Chromium driven through the DevTools protocol (puppeteer-core):
//   node play.cjs URL OUT_FOLDER
// It taps Play, taps New game (the game picks the touch scheme for the finger that
// played first), walks the prologue's first task with the touch joystick, reloads the page and finds Continue. The game's log
// lines come from the page's console; screenshots of the menu and the street go to
// OUT_FOLDER. Exits non-zero, with the page's log, on the first step that fails.
'use strict';
const fs = require('fs');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const puppeteer = require('puppeteer-core');

const [url, outFolder] = process.argv.slice(2);
// A phone held sideways: 915x412 CSS pixels at 2.625 device pixels each, with touch.
const PHONE = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };
const PHONE_AGENT =
  'Mozilla/5.0 (Linux; Android 14; Pixel 7) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/124.0 Mobile Safari/537.36';
// Where the menu and the touch controls sit, in CSS pixels of that screen (the game's canvas scales its layout).
const NEW_GAME = { x: 457, y: 196 };
const CONTINUE = { x: 457, y: 160 };
const JOYSTICK = { x: 120, y: 300 };
const JOYSTICK_REACH = 60;

function chromium() {
  if (process.env.RILO_CHROMIUM) return process.env.RILO_CHROMIUM;
  return execFileSync('sh', ['-c', 'command -v chromium || command -v chromium-browser'], { encoding: 'utf8' }).trim();
}

const log = [];  // since the last (re)load
const everything = [];
function fail(message) {
  console.error(`web test: ${message}\n--- the page's log ---\n${log.join('\n')}`);
  process.exit(1);
}
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
async function waitForLog(pattern, seconds, what) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    if (log.some((line) => pattern.test(line))) return;
    await sleep(100);
  }
  fail(`no ${what} within ${seconds} s (${pattern})`);
}

// Waits for `count` of the page's animation frames (the game draws one in each).
function frames(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const next = () => (n-- > 0 ? requestAnimationFrame(next) : resolve());
    next();
  }), count);
}

// Holds the joystick pushed towards (dx, dy) for `ms`, or until the log shows `until`.
async function pushJoystick(page, dx, dy, ms, until, shot) {
  const touch = page.touchscreen;
  // A frame or two between the touch's steps, whatever the frame rate: a touch that begins
  // and moves within one frame would set the joystick down where it ends.
  await touch.touchStart(JOYSTICK.x, JOYSTICK.y);
  await frames(page, 2);
  for (let step = 1; step <= 3; ++step) {
    await touch.touchMove(JOYSTICK.x + (dx * JOYSTICK_REACH * step) / 3, JOYSTICK.y + (dy * JOYSTICK_REACH * step) / 3);
    await frames(page, 2);
  }
  const deadline = Date.now() + ms;
  if (shot) await page.screenshot({ path: shot });
  while (Date.now() < deadline && !(until && log.some((line) => until.test(line)))) await sleep(100);
  await touch.touchEnd();
  await frames(page, 2);
}

async function main() {
  fs.mkdirSync(outFolder, { recursive: true });
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'rilo-chromium-'));
  const args = [
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--autoplay-policy=user-gesture-required',
  ];
  // Chromium refuses to start as root with its sandbox; a user's run keeps it.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: chromium(), headless: true, userDataDir: profile, args, protocolTimeout: 180000,
  });
  try {
    const page = await browser.newPage();
    await page.emulate({ viewport: PHONE, userAgent: PHONE_AGENT });
    const note = (line) => (log.push(line), everything.push(line));
    page.on('console', (message) => note(message.text()));
    page.on('pageerror', (error) => note(`page error: ${error.message} ${error.stack}`));

    await page.goto(url, { waitUntil: 'load' });
    await page.waitForSelector('#play', { visible: true, timeout: 180000 }).catch(() => fail('the page never offered to play'));
    await page.tap('#play');
    await waitForLog(/Scene loaded: 0 \(MainMenu\)/, 60, 'main menu');
    // The tap that started the game also started the sound: the browser's OpenAL, over Web Audio.
    await waitForLog(/Audio: OpenAL \(/, 5, 'the sound device');
    await sleep(2000);
    await page.screenshot({ path: path.join(outFolder, 'menu.png') });

    await page.touchscreen.tap(NEW_GAME.x, NEW_GAME.y);
    await waitForLog(/Scene loaded: 1 \(Intro\)/, 60, 'prologue');
    // No scheme was asked for: the tap on New game, a finger's, chose the touch controls.
    await waitForLog(/Controls: the touch scheme, for this device's touch screen/, 5, 'the touch scheme chosen by the device');
    // The street's navigation mesh came baked with the content when a desktop build made it
    // (scripts/web), and is baked as the scene loads when none came.
    const stored = await page.evaluate(() => FS.analyzePath('/share/rilos-house/navmeshes/Intro.navmesh').exists);
    if (stored) await waitForLog(/Navigation mesh: .* read from its store/, 10, 'the stored navigation mesh');
    else await waitForLog(/Navigation mesh: .* baked in/, 10, 'the navigation mesh baked at load');
    await sleep(3000);
    await page.screenshot({ path: path.join(outFolder, 'street.png') });
    const fps = await page.evaluate(() => new Promise((resolve) => {
      let frames = 0;
      const start = performance.now();
      const count = () => (++frames, performance.now() - start < 3000 ? requestAnimationFrame(count) : resolve(frames / 3));
      requestAnimationFrame(count);
    }));
    console.log(`web test: the street at ${fps.toFixed(1)} frames a second`);
    // The first task: down the street, then left to the front door, as the prologue's script walks it.
    await pushJoystick(page, 0, -1, 9000, /task_done_1/, path.join(outFolder, 'walk.png'));
    await pushJoystick(page, -1, 0, 4000, /task_done_1/);
    await waitForLog(/task_done_1/, 10, 'first task done');
    await page.screenshot({ path: path.join(outFolder, 'porch.png') });

    // The page hidden and shown again, as a phone's browser does going to the background:
    // the game saves and pauses, and the way back finds the pause menu.
    const visibility = (state) => page.evaluate((value) => {
      Object.defineProperty(document, 'visibilityState', { value, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }, state);
    await visibility('hidden');
    await sleep(500);
    await visibility('visible');
    await waitForLog(/The app went to the background/, 10, 'the background heard by the game');
    await waitForLog(/The app is back in the foreground/, 10, 'the way back heard by the game');
    await sleep(1000);
    await page.screenshot({ path: path.join(outFolder, 'back-paused.png') });

    // Held upright, the game asks to be turned sideways; turned back, it plays on.
    await page.setViewport({ ...PHONE, width: PHONE.height, height: PHONE.width, isLandscape: false });
    await sleep(1500);
    await page.screenshot({ path: path.join(outFolder, 'upright.png') });
    await page.setViewport(PHONE);
    await sleep(1000);

    // The saved progress outlives the page: after a reload the menu offers Continue.
    log.length = 0;
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('#play', { visible: true, timeout: 180000 }).catch(() => fail('no Play after the reload'));
    await page.tap('#play');
    await waitForLog(/Scene loaded: 0 \(MainMenu\)/, 60, 'main menu after the reload');
    await sleep(2000);
    await page.screenshot({ path: path.join(outFolder, 'menu-continue.png') });
    await page.touchscreen.tap(CONTINUE.x, CONTINUE.y);
    await waitForLog(/continue_game_scene_1/, 30, 'Continue on the menu after the reload');
    await waitForLog(/Scene loaded: 1 \(Intro\)/, 60, 'the prologue again through Continue');
    // A services file that names a server: the remote configuration goes through the
    // browser's fetch, and a server's answer of any kind comes back to the game.
    const origin = new URL(url).origin;
    fs.writeFileSync(path.join(outFolder, 'remote-config.json'), '{}');
    // Past the answer cap (1 MiB), as the desktop's client refuses it.
    fs.writeFileSync(path.join(outFolder, 'remote-config-large.json'), `{"padding": "${'x'.repeat(1100000)}"}`);
    const servers = [
      { address: `${origin}/test/remote-config.json`, expect: /Fetch completed successfully!/ },
      { address: `${origin}/test/no-such-config.json`, expect: /Remote configuration: the server answered 404/ },
      { address: `${origin}/test/remote-config-large.json`, expect: /did not answer: the answer is larger than 1048576 bytes/ },
    ];
    for (const server of servers) {
      log.length = 0;
      await page.evaluate((address) => new Promise((resolve) => {
        FS.writeFile('/data/services.json',
          JSON.stringify({ remote_config_url: address, remote_config_fetch_interval_seconds: 0 }));
        FS.syncfs(false, resolve);
      }), server.address);
      await page.reload({ waitUntil: 'load' });
      await page.waitForSelector('#play', { visible: true, timeout: 180000 }).catch(() => fail('no Play after a reload'));
      await page.tap('#play');
      await waitForLog(/Scene loaded: 0 \(MainMenu\)/, 60, `main menu with the server ${server.address}`);
      await waitForLog(server.expect, 20, `the answer of ${server.address}`);
    }

    const alarming = everything.filter((line) => /\[error\]|page error|AudioContext was not allowed/.test(line));
    if (alarming.length) fail(`alarming lines in the log:\n${alarming.join('\n')}`);
    console.log('web test: 1 passed, 0 failed');
  } finally {
    await browser.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => fail(error.stack || String(error)));
