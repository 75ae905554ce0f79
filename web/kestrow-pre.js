// Browser-side services for the game, linked in with --pre-js so they share the module's scope
// (FS, IDBFS, addRunDependency) and run before main():
//  - /persistent is an IndexedDB-backed folder; main() starts only once its contents are loaded, so
//    the first read of a save sees what the last session wrote.
//  - kestrowSyncStorage() writes /persistent back to IndexedDB. The game calls it after every save
//    (EM_ASM or emscripten_run_script); without it a save lives only in memory until the tab closes.
//  - window.kestrowState holds the values the game publishes for the page and for browser tests.
//  - browsers keep an AudioContext suspended until a user gesture, so the first tap resumes SDL's.

var kestrowState = (typeof window !== 'undefined')
  ? (window.kestrowState = window.kestrowState || {})
  : {};
kestrowState.storageLoaded = false;
kestrowState.storedFiles = [];     // what /persistent held when the page started
kestrowState.storageSyncs = 0;
kestrowState.storageError = null;
// Live: 'none' until the game opens its audio device, then the context's own state.
Object.defineProperty(kestrowState, 'audio', {
  enumerable: true,
  configurable: true,
  get: function () {
    var ctx = kestrowAudioContext();
    return ctx ? ctx.state : 'none';
  }
});

Module['preRun'] = [].concat(Module['preRun'] || []);
Module['preRun'].push(function kestrowMountStorage() {
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('kestrow-storage');
  FS.syncfs(true, function (err) {
    // Without IndexedDB (some private modes) the game still runs; saves then last for the tab only.
    if (err) {
      console.warn('kestrow: saved data could not be read from IndexedDB:', err);
      kestrowState.storageError = String(err);
    }
    kestrowState.storageLoaded = !err;
    kestrowState.storedFiles = FS.readdir('/persistent').filter(function (name) {
      return name !== '.' && name !== '..';
    }).sort();
    removeRunDependency('kestrow-storage');
  });
});

// Saves can come faster than IndexedDB writes finish; a save during a sync schedules one more sync
// afterwards instead of running two at once, so the last save always reaches the disk.
var kestrowSyncRunning = false;
var kestrowSyncAgain = false;
function kestrowSyncStorage() {
  if (kestrowSyncRunning) {
    kestrowSyncAgain = true;
    return;
  }
  kestrowSyncRunning = true;
  FS.syncfs(false, function (err) {
    kestrowSyncRunning = false;
    if (err) console.warn('kestrow: saved data could not be written to IndexedDB:', err);
    kestrowState.storageError = err ? String(err) : null;
    kestrowState.storageSyncs += 1;
    if (kestrowSyncAgain) {
      kestrowSyncAgain = false;
      kestrowSyncStorage();
    }
  });
}

function kestrowAudioContext() {
  var sdl = Module['SDL2'];
  return sdl && sdl.audioContext ? sdl.audioContext : null;
}

// Chrome counts touchend, pointerup, mousedown and keydown as gestures that may start audio (not
// touchstart), so listen to all of them, and keep listening until the context really runs: the
// first tap may come before the game has opened its audio device.
var kestrowGestureEvents = ['touchend', 'pointerup', 'mousedown', 'keydown'];
function kestrowStopAudioListeners() {
  kestrowGestureEvents.forEach(function (type) {
    document.removeEventListener(type, kestrowResumeAudio, true);
  });
}
function kestrowResumeAudio() {
  var ctx = kestrowAudioContext();
  if (!ctx) return;
  if (ctx.state === 'running') {
    kestrowStopAudioListeners();
    return;
  }
  ctx.resume().then(function () {
    if (ctx.state === 'running') kestrowStopAudioListeners();
  }, function (err) {
    console.warn('kestrow: audio could not start:', err);
  });
}

if (typeof document !== 'undefined') {
  kestrowGestureEvents.forEach(function (type) {
    document.addEventListener(type, kestrowResumeAudio, true);
  });
  window.kestrowSyncStorage = kestrowSyncStorage;
}
