// The app's controls for assistive technology. The stage is one canvas; the app keeps, in
// #controls, one button per control its keyboard walk reaches, in the walk's order, named as
// the control names itself and laid over the place the stage draws it (invisible, and passing
// every mouse press and touch through to the canvas). A screen reader reads and presses them;
// a press taps the control as Return on the focused control does. The page's focus follows the
// app's focus ring, so a screen reader names the control the keys moved to; what the app
// announces (the question, the result of an answer, the score) goes to the live region
// #announce.
'use strict';

globalThis.GnMirror = (() => {
  const list = document.getElementById('controls');
  const live = document.getElementById('announce');
  const canvas = document.getElementById('stage');
  let app = null;
  let moving = false; // the page's focus is being put where the app's is

  const indexOf = (element) => (element && element.parentElement === list ? Number(element.dataset.index) : -1);

  list.addEventListener('click', (event) => {
    const index = indexOf(event.target);
    if (app && index >= 0) app._gn_mirror_press(index);
  });
  // A press on Return or Space is the app's own key (it taps the focused control): the button
  // must not click once more when Space comes up.
  list.addEventListener('keyup', (event) => {
    if (event.key === ' ') event.preventDefault();
  });
  // While the page's focus is on one of the buttons, Shift+Tab from the first control leaves
  // the app, not for the canvas behind it; once the focus has left, Tab comes back through it.
  list.addEventListener('focusin', (event) => {
    canvas.tabIndex = -1;
    const index = indexOf(event.target);
    if (app && !moving && index >= 0) app._gn_mirror_focused(index);
  });
  list.addEventListener('focusout', (event) => {
    if (!list.contains(event.relatedTarget)) canvas.tabIndex = 0;
  });

  return {
    /** The app that answers the buttons. */
    attach(module) { app = module; },

    /** The walk as the app sees it now: [{name, switch, on, lang, x, y, w, h}], CSS px. */
    show(items) {
      while (list.children.length > items.length) list.lastElementChild.remove();
      items.forEach((item, i) => {
        let button = list.children[i];
        if (!button) {
          button = document.createElement('button');
          button.type = 'button';
          button.tabIndex = -1;
          button.dataset.index = String(i);
          list.append(button);
        }
        if (button.textContent !== item.name) button.textContent = item.name;
        // A name in another language than the page's (a language picker's) says which, so a
        // screen reader speaks it in that language.
        if (item.lang) {
          if (button.lang !== item.lang) button.lang = item.lang;
        } else if (button.hasAttribute('lang')) {
          button.removeAttribute('lang');
        }
        if (item.switch) {
          button.setAttribute('role', 'switch');
          button.setAttribute('aria-checked', item.on ? 'true' : 'false');
        } else if (button.hasAttribute('role')) {
          button.removeAttribute('role');
          button.removeAttribute('aria-checked');
        }
        const place = `left:${item.x}px;top:${item.y}px;width:${item.w}px;height:${item.h}px`;
        if (button.style.cssText !== place) button.style.cssText = place;
      });
    },

    /** The app's focus is on the control of button `index` (-1: on none of them). */
    focus(index) {
      const button = index >= 0 ? list.children[index] : null;
      const active = document.activeElement;
      if (!button || active === button || !(active === canvas || list.contains(active))) return;
      moving = true;
      try {
        button.focus({ preventScroll: true });
      } finally {
        moving = false;
      }
    },

    /** Says `text` through the live region (the same words again are said again). */
    announce(text) {
      if (live.textContent !== text) {
        live.textContent = text;
        return;
      }
      live.textContent = '';
      setTimeout(() => { live.textContent = text; }, 100);
    },
  };
})();
