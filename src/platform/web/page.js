// The page's share of the phone's buttons and sound, for the browser build.
//
// The back button: the page puts a history entry of its own on top; the
// browser's back pops it, the game gets its back key, and the entry goes
// back at once so the next press is caught too. When the game ends, it goes
// back past both (browser.cpp).
//
// Sound: browsers keep it off until the player acts on the page. A touch
// counts only when it ends (touchstart does not), and the game's touch
// handling cancels the mouse events a browser would make up from it, so the
// unlock that listens for touchstart and mousedown alone never fires on a
// phone: this one listens for the events that count, until the sound runs.
(function () {
  history.pushState({ quorvale: 1 }, '');
  window.addEventListener('popstate', function () {
    history.pushState({ quorvale: 1 }, '');
    if (runtimeInitialized) Module['_qv_back_pressed']();
  });

  var acts = ['touchend', 'pointerup', 'mousedown', 'keydown'];
  function startSound() {
    var context = Module['SDL2'] && Module['SDL2'].audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running') {
      acts.forEach(function (name) { window.removeEventListener(name, startSound, true); });
    }
  }
  acts.forEach(function (name) { window.addEventListener(name, startSound, true); });
})();
