// The page around the game: the canvas and saved progress kept in IndexedDB. Runs before the
// game's runtime starts. The canvas fills the screen by the page's style; the page asks for no
// browser full screen, whose switch in the middle of a touch cancels the drag that follows.

// Where the game keeps its saves (the default preferences path under Emscripten's HOME).
const kSavesFolder = '/home/web_user/.local/share/larkspin';
// Saves are copied to IndexedDB a moment after the last change, and at most this long after the
// first one while changes keep coming (the cash counter writes on every coin).
const kSettleMilliseconds = 1000;
const kLongestWaitMilliseconds = 5000;

Module.canvas = document.getElementById('canvas');
const statusLine = document.getElementById('status');

// The game's own options that a page address may ask for: ?autoplay lets the bot play.
Module.arguments = new URLSearchParams(location.search).has('autoplay') ? ['--autoplay'] : [];

Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdirTree(kSavesFolder);
  FS.mount(IDBFS, {}, kSavesFolder);
  addRunDependency('saved-files');
  FS.syncfs(true, (error) => {
    if (error) console.warn('larkspin: saved progress could not be read:', error);
    removeRunDependency('saved-files');
  });
});

Module.onRuntimeInitialized = () => { statusLine.hidden = true; };
Module.printErr = (text) => console.warn(text);
Module.onAbort = (what) => {
  statusLine.hidden = false;
  statusLine.textContent = 'The game stopped: ' + what;
};

// Copies of the saved files: one at a time, the log folded into the database first.
const saves = {dirty: false, copying: false, again: false, timer: 0, firstChange: 0, copies: 0};
Module.saves = saves;

function copySavedFiles() {
  clearTimeout(saves.timer);
  saves.timer = 0;
  if (!saves.dirty) return;
  if (saves.copying) {
    saves.again = true;
    return;
  }
  saves.dirty = false;
  saves.copying = true;
  Module._larkspin_fold_saved_logs();
  FS.syncfs(false, (error) => {
    saves.copying = false;
    if (error) {
      console.warn('larkspin: progress could not be saved:', error);
      saves.dirty = true;
    } else {
      saves.copies += 1;
    }
    if (saves.again) {
      saves.again = false;
      copySavedFiles();
    }
  });
}

Module.savedFilesChanged = () => {
  const now = performance.now();
  if (!saves.dirty) saves.firstChange = now;
  saves.dirty = true;
  clearTimeout(saves.timer);
  const wait = Math.min(kSettleMilliseconds, saves.firstChange + kLongestWaitMilliseconds - now);
  saves.timer = setTimeout(copySavedFiles, Math.max(0, wait));
};

// A phone may close a hidden tab at any moment without telling it.
addEventListener('pagehide', copySavedFiles);
document.addEventListener('visibilitychange', () => {
  if (document.visibilityState === 'hidden') copySavedFiles();
});

Module.canvas.addEventListener('contextmenu', (event) => event.preventDefault());
Module.canvas.addEventListener('webglcontextlost', (event) => {
  event.preventDefault();
  statusLine.hidden = false;
  statusLine.textContent = 'The graphics were lost; reload the page to go on.';
});
