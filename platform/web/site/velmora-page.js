// The page around the program: the start card (browsers start sound only after
// a gesture), the canvas scaled in whole steps, message boxes as a modal
// dialog, and the quiet state after the disk has ended.
'use strict';

(function () {
  const WIDTH = 820, HEIGHT = 320, MIX_RATE = 44100;
  const canvas = document.getElementById('canvas');
  const startCard = document.getElementById('start');
  const startLabel = document.getElementById('start-label');
  const restoreCard = document.getElementById('restore');
  const endedCard = document.getElementById('ended');
  const dialog = document.getElementById('message');

  let runtimeReady = false;
  let startRequested = false;
  let started = false;

  const page = window.velmoraPage = {
    loadedAt: performance.now(),
    startClickedAt: null,
    firstFrameAt: null,
    frames: 0,
    ended: false,
    exitCode: null,
    messages: [],
  };

  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const steps = Math.max(1, Math.floor(Math.min(window.innerWidth * ratio / WIDTH, window.innerHeight * ratio / HEIGHT)));
    for (const element of [canvas, startCard, restoreCard, endedCard]) {
      element.style.width = (WIDTH * steps / ratio) + 'px';
      element.style.height = (HEIGHT * steps / ratio) + 'px';
    }
  }
  window.addEventListener('resize', fit);
  fit();

  function show(element) {
    for (const card of [canvas, startCard, restoreCard, endedCard]) card.hidden = card !== element;
  }

  function run() {
    if (started || !runtimeReady || !startRequested) return;
    started = true;
    show(canvas);
    Module.callMain([]);
  }

  function requestStart(event) {
    if (startRequested || page.ended) return;
    if (event) event.preventDefault();
    startRequested = true;
    page.startClickedAt = performance.now();
    // The context is made inside the gesture, so that it may sound.
    try {
      const context = new AudioContext({ sampleRate: MIX_RATE });
      context.resume();
      Module.velmoraAudioContext = context;
    } catch (error) {
      console.warn('velmora: no audio context: ' + error);
    }
    startLabel.textContent = runtimeReady ? 'STARTING...' : 'LOADING THE DISK...';
    run();
  }
  startCard.addEventListener('click', requestStart);
  // Any key starts the disk too; the browser keeps its own keys (reloading, closing the tab).
  window.addEventListener('keydown', function onFirstKey() {
    if (startRequested) return window.removeEventListener('keydown', onFirstKey);
    requestStart(null);
  });

  restoreCard.addEventListener('click', () => show(canvas));
  document.getElementById('again').addEventListener('click', () => window.location.reload());

  function showEnded(code) {
    if (page.ended) return;
    page.ended = true;
    page.exitCode = code;
    const context = Module.velmoraAudioContext;
    if (context) context.close().catch(() => {});
    show(endedCard);
  }

  window.Module = {
    canvas: canvas,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    onRuntimeInitialized: () => {
      runtimeReady = true;
      startCard.classList.add('ready');
      startLabel.textContent = startRequested ? 'STARTING...' : 'CLICK TO START';
      run();
    },
    onExit: showEnded,
    onAbort: (what) => {
      console.warn('velmora: the program stopped: ' + what);
      showEnded(-1);
    },
    // ShowWindow: minimised, the picture is hidden until the page is clicked.
    velmoraShowCanvas: (shown) => {
      if (page.ended) return;
      show(shown ? canvas : restoreCard);
    },
    // The device has finished a frame.
    velmoraFramePresented: () => {
      page.frames += 1;
      if (page.firstFrameAt === null) page.firstFrameAt = performance.now();
    },
    // MessageBoxW: resolves once the dialog is closed.
    velmoraMessageBox: (caption, text) => new Promise((resolve) => {
      page.messages.push({ caption: caption, text: text });
      document.getElementById('message-caption').textContent = caption;
      document.getElementById('message-text').textContent = text;
      dialog.addEventListener('close', () => resolve(), { once: true });
      dialog.showModal();
    }),
  };
})();
