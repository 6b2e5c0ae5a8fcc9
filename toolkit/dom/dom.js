// The page's side of the toolkit: makes the elements, sets and reads their
// text and state, and hands every user event to the program's C++ side
// (zintaro_dom_event), which decides what it means. Nothing here decides a
// behaviour of the forms; it only does what the browser alone can do.
//
// Elements carry the names the forms use: a window its name ("AboutBox"), a
// control its window's and its own ("meas_form.v_in"), as two windows may
// each have a "Label4".

var ZDom = {
    elements: [null], // by control id; 0 is no control
    pictures: {}, // file name ("zintaro.xpm") -> data: URL, filled by the generated pictures file
    modals: [], // ids of the windows whose modal loop runs, innermost last
    ended: false,

    // The events the C++ side takes (zintaro_dom_event's kind).
    Event: {
        Select: 1, Change: 2, Click: 3, Key: 4, Close: 5, Accelerator: 6, Step: 7,
        Locale: 8, Enter: 9, Tab: 10, HintEnter: 11, HintLeave: 12, HintPress: 13,
        DialogKey: 14, HintMove: 15, ButtonKey: 16, Press: 17, Redraw: 18,
    },

    // A key with its modifiers, as one argument: the character in the low 21
    // bits, then Shift, Ctrl and Alt.
    chord(code, event) {
        return code | (event.shiftKey ? 1 << 21 : 0) | (event.ctrlKey ? 1 << 22 : 0)
            | (event.altKey ? 1 << 23 : 0);
    },

    // How the focus came into an edit box (the program's EntryCause).
    Entry: { Keyboard: 0, Program: 1, LeftClick: 2, WindowReturn: 3 },
    entry: null, // the cause of the focus being moved now, null: the keyboard's

    focus(id, cause) {
        ZDom.entry = cause;
        try {
            ZDom.elements[id].focus();
        } finally {
            ZDom.entry = null;
        }
    },

    send(kind, id, argument) {
        if (ZDom.ended)
            return 0;
        return Module['_zintaro_dom_event'](kind, id, argument | 0);
    },

    // A key event's C++ answer, taken when the call returns: 0 lets the
    // browser go on, -1 consumes the key, anything else is the character the
    // control should get instead. A call that opened a modal box returns
    // before the box is closed: its key is consumed.
    sendKey(kind, id, code) {
        const open = ZDom.modals.length;
        const answer = ZDom.send(kind, id, code);
        return ZDom.modals.length > open ? -1 : answer;
    },

    css: `
.zdom-window { position: absolute; box-sizing: content-box; background: #c0c0c0;
  border: 1px solid; border-color: #dfdfdf #000 #000 #dfdfdf;
  box-shadow: inset 1px 1px #fff, inset -1px -1px #808080; padding: 3px;
  font-family: var(--zdom-window-font); }
.zdom-caption { height: calc(18px * var(--zs)); margin-bottom: 1px; display: flex; align-items: center;
  gap: calc(3px * var(--zs)); padding: 0 2px; background: linear-gradient(90deg, #000080, #1084d0);
  color: #fff; font: bold calc(11px * var(--zs)) var(--zdom-window-font); user-select: none;
  cursor: default; touch-action: none; }
.zdom-caption img { width: calc(16px * var(--zs)); height: calc(16px * var(--zs)); image-rendering: pixelated; }
.zdom-caption span { flex: 1; white-space: nowrap; overflow: hidden; }
.zdom-caption button { width: calc(16px * var(--zs)); height: calc(14px * var(--zs)); padding: 0;
  font: bold calc(10px * var(--zs)) / 1 var(--zdom-window-font); background: #c0c0c0; color: #000;
  border: 1px solid; border-color: #fff #000 #000 #fff; box-shadow: inset -1px -1px #808080; }
.zdom-client { position: relative; overflow: hidden; }
.zdom-sizeable > .zdom-client { resize: both; }
dialog.zdom-window { margin: 0; color: inherit; }
dialog.zdom-window::backdrop { background: transparent; }
.zdom-control { position: absolute; box-sizing: border-box; margin: 0; font: inherit; color: #000; }
.zdom-label { white-space: pre; background: transparent; line-height: normal; cursor: default;
  user-select: none; }
.zdom-label.zdom-wrap { white-space: pre-wrap; overflow-wrap: break-word; }
.zdom-label.zdom-centred { text-align: center; }
.zdom-link { cursor: pointer; }
.zdom-edit, .zdom-list { border: 2px inset #808080; border-color: #808080 #fff #fff #808080;
  box-shadow: inset 1px 1px #000, inset -1px -1px #c0c0c0; background: #fff; padding: 0 2px;
  outline: none; font: inherit; }
.zdom-edit:read-only { cursor: text; }
.zdom-list { padding: 0; }
.zdom-button { background: #c0c0c0; border: 1px solid; border-color: #fff #000 #000 #fff;
  box-shadow: inset -1px -1px #808080, inset 1px 1px #dfdfdf; padding: 0; font: inherit;
  display: flex; align-items: center; justify-content: center; outline: none; }
.zdom-button:focus-visible .zdom-inner, .zdom-button:focus .zdom-inner { outline: 1px dotted #000; outline-offset: 1px; }
.zdom-button:active:not(:disabled) { border-color: #000 #fff #fff #000;
  box-shadow: inset 1px 1px #808080, inset -1px -1px #dfdfdf; }
.zdom-button:active:not(:disabled) .zdom-inner { transform: translate(1px, 1px); }
.zdom-inner { display: flex; flex-direction: column; align-items: center; gap: calc(4px * var(--zs));
  pointer-events: none; white-space: nowrap; }
.zdom-button:disabled { color: #808080; text-shadow: 1px 1px #fff; }
.zdom-picture { border: none; box-shadow: none; background: transparent; }
.zdom-picture:active:not(:disabled) { border: none; box-shadow: none; }
.zdom-canvas { position: absolute; left: 0; top: 0; width: 100%; height: 100%; pointer-events: none; }
.zdom-panel { border: 1px solid; border-color: #808080 #fff #fff #808080; box-shadow: inset 1px 1px #fff,
  inset -1px -1px #808080; }
.zdom-image { image-rendering: pixelated; }
.zdom-hint { position: fixed; z-index: 10; background: #ffffe1; color: #000; border: 1px solid #000;
  padding: 1px 3px; white-space: pre; pointer-events: none; font: calc(11px * var(--zs)) var(--zdom-window-font); }
.zdom-box-body { display: flex; gap: calc(12px * var(--zs)); align-items: center;
  padding: calc(12px * var(--zs)) calc(12px * var(--zs)) calc(8px * var(--zs));
  font-size: calc(11px * var(--zs)); white-space: pre-wrap; max-width: 40em; }
.zdom-stop { flex: none; width: calc(32px * var(--zs)); height: calc(32px * var(--zs)); border-radius: 50%;
  background: #f00; color: #fff; font: bold calc(22px * var(--zs)) / calc(32px * var(--zs)) sans-serif;
  text-align: center; border: 1px solid #800000; }
.zdom-box-buttons { display: flex; justify-content: center; padding-bottom: calc(8px * var(--zs)); }
.zdom-box-buttons button { position: static; width: calc(75px * var(--zs)); height: calc(23px * var(--zs));
  font-size: calc(11px * var(--zs)); }
.zdom-ended { font: 14px var(--zdom-window-font); margin: 2em; }
`,

    fontFamilies: {
        // The design fonts, then families with the same metrics.
        'MS Sans Serif': '"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", Arimo, Arial, sans-serif',
        'Arial': 'Arial, "Liberation Sans", Arimo, sans-serif',
    },

    start() {
        const style = document.createElement('style');
        style.textContent = ZDom.css;
        document.head.appendChild(style);
        const root = document.documentElement.style;
        root.setProperty('--zdom-window-font', ZDom.family('MS Sans Serif'));
        root.setProperty('--zs', '1');
        document.addEventListener('keydown', ZDom.onDocumentKey, true);
        window.addEventListener('languagechange', () => ZDom.send(ZDom.Event.Locale, 0, 0));
        // A press anywhere hides a hint, as any key does.
        document.addEventListener('pointerdown', () => ZDom.send(ZDom.Event.HintPress, 0, 0), true);
    },

    family(name) {
        return ZDom.fontFamilies[name] || `"${name}", "Liberation Sans", sans-serif`;
    },

    // The window font's text height at its design size, as the window system
    // counts it (ascent and descent each rounded up to whole pixels), in CSS
    // pixels, which are 96-dpi pixels whatever the screen's density. The
    // browser's smallest font size, where it applies, shows in the size the
    // page gets for 11 pixels.
    windowTextHeight() {
        const probe = document.createElement('span');
        probe.textContent = 'Ag';
        probe.style.cssText = `position:absolute;visibility:hidden;white-space:pre;line-height:normal;font:11px ${ZDom.family('MS Sans Serif')}`;
        document.body.appendChild(probe);
        const pixels = parseFloat(getComputedStyle(probe).fontSize) || 11;
        const line = probe.getBoundingClientRect().height;
        probe.remove();
        const context = document.createElement('canvas').getContext('2d');
        if (context) {
            // Measured a hundred times larger: the canvas rounds its metrics to
            // whole pixels, and the window system rounds each of the two up.
            context.font = `${pixels * 100}px ${ZDom.family('MS Sans Serif')}`;
            const metrics = context.measureText('Ag');
            if (metrics.fontBoundingBoxAscent !== undefined)
                return Math.ceil(metrics.fontBoundingBoxAscent / 100 - 0.005)
                    + Math.ceil(metrics.fontBoundingBoxDescent / 100 - 0.005);
        }
        return Math.round(line);
    },

    setScale(ratio) {
        document.documentElement.style.setProperty('--zs', String(ratio));
    },

    add(element) {
        ZDom.elements.push(element);
        element.zdomId = ZDom.elements.length - 1;
        return element.zdomId;
    },

    // Where a control's children go: a window's client area, or the control.
    inside(parentId) {
        const parent = ZDom.elements[parentId];
        return parent.zdomClient || parent;
    },

    makeWindow(name, dialog) {
        const element = document.createElement(dialog ? 'dialog' : 'div');
        element.id = name;
        element.className = 'zdom-window' + (dialog ? '' : ' zdom-sizeable');
        element.hidden = !dialog;
        const caption = document.createElement('div');
        caption.className = 'zdom-caption';
        const icon = document.createElement('img');
        icon.alt = '';
        icon.hidden = dialog; // a dialog frame shows no icon
        const title = document.createElement('span');
        const close = document.createElement('button');
        close.type = 'button';
        close.tabIndex = -1;
        close.textContent = '\u00d7';
        close.title = 'Close';
        caption.append(icon, title, close);
        const client = document.createElement('div');
        client.className = 'zdom-client';
        element.append(caption, client);
        element.zdomClient = client;
        element.zdomTitle = title;
        element.zdomIcon = icon;
        const id = ZDom.add(element);
        close.addEventListener('click', () => ZDom.send(ZDom.Event.Close, id, 0));
        ZDom.draggable(element, caption);
        if (dialog) {
            element.addEventListener('cancel', event => event.preventDefault());
            // Closed by the browser itself (not by the program): as the close box.
            element.addEventListener('close', () => {
                if (ZDom.modals.includes(id) && !element.zdomEnding)
                    ZDom.send(ZDom.Event.Close, id, 0);
            });
        }
        document.body.appendChild(element);
        return id;
    },

    // The caption moves the window; it stays where the user leaves it.
    draggable(element, caption) {
        caption.addEventListener('pointerdown', event => {
            if (event.button !== 0 || event.target.tagName === 'BUTTON')
                return;
            const startX = event.clientX - element.offsetLeft;
            const startY = event.clientY - element.offsetTop;
            caption.setPointerCapture(event.pointerId);
            const move = moved => {
                element.style.left = Math.max(0, moved.clientX - startX) + 'px';
                element.style.top = Math.max(0, moved.clientY - startY) + 'px';
            };
            const up = () => {
                caption.removeEventListener('pointermove', move);
                caption.removeEventListener('pointerup', up);
            };
            caption.addEventListener('pointermove', move);
            caption.addEventListener('pointerup', up);
        });
    },

    make(parentId, name, kind) {
        let element;
        switch (kind) {
        case 'label':
            element = document.createElement('span');
            element.className = 'zdom-control zdom-label';
            break;
        case 'list':
            element = document.createElement('select');
            element.className = 'zdom-control zdom-list';
            break;
        case 'edit':
            element = document.createElement('input');
            element.type = 'text';
            element.className = 'zdom-control zdom-edit';
            element.spellcheck = false;
            element.autocomplete = 'off';
            break;
        case 'picture':
        case 'push':
            element = document.createElement('button');
            element.type = 'button';
            element.className = 'zdom-control zdom-button';
            break;
        case 'panel':
            element = document.createElement('div');
            element.className = 'zdom-control zdom-panel';
            break;
        case 'image':
            element = document.createElement('img');
            element.className = 'zdom-control zdom-image';
            element.alt = '';
            break;
        }
        const window = ZDom.elements[parentId].closest('.zdom-window');
        element.id = window.id + '.' + name;
        const id = ZDom.add(element);
        ZDom.wire(element, kind, id);
        ZDom.inside(parentId).appendChild(element);
        return id;
    },

    wire(element, kind, id) {
        const E = ZDom.Event;
        if (kind === 'list') {
            // A pick in the open list; the closed list's keys are stepped by the
            // program (onListKey), so this is the pop-up's choice only.
            element.addEventListener('change', () => ZDom.send(E.Select, id, element.selectedIndex));
            element.addEventListener('keydown', event => ZDom.onListKey(event, element, id));
        }
        if (kind === 'edit') {
            element.addEventListener('input', () => ZDom.send(E.Change, id, 0));
            element.addEventListener('keydown', event => ZDom.onEditKey(event, element, id));
            // Entered by a left-button click or otherwise: the program decides
            // what entering means.
            element.addEventListener('mousedown', event => {
                if (event.button === 0)
                    element.zdomClicked = true;
            });
            element.addEventListener('focus', () => {
                const cause = element.zdomClicked ? ZDom.Entry.LeftClick
                    : ZDom.entry !== null ? ZDom.entry : ZDom.Entry.Keyboard;
                element.zdomClicked = false;
                ZDom.send(E.Enter, id, cause);
            });
            element.addEventListener('blur', () => { element.zdomClicked = false; });
        }
        if (kind === 'label') {
            // A link's click: pressed and released over it with the left button.
            element.addEventListener('click', event => {
                if (event.button === 0 && element.classList.contains('zdom-link'))
                    ZDom.send(E.Click, id, 0);
            });
        }
        if (kind === 'picture' || kind === 'push') {
            // The pointer's click; the keys that press a focused button are the
            // program's to decide (ButtonKey), and never reach the browser.
            element.addEventListener('click', () => ZDom.send(E.Click, id, 0));
            element.addEventListener('keydown', event => {
                if (event.key !== 'Enter' && event.key !== ' ')
                    return;
                event.preventDefault();
                event.stopPropagation();
                ZDom.send(E.ButtonKey, id, ZDom.chord(event.key === ' ' ? 32 : 13, event));
            });
            element.addEventListener('keyup', event => {
                if (event.key === ' ')
                    event.preventDefault();
            });
        }
        if (kind === 'picture') {
            // Drawn by the program: pressed while the left button is held on it,
            // its focus mark with the focus.
            element.classList.add('zdom-picture');
            element.addEventListener('pointerdown', event => {
                if (event.button === 0)
                    ZDom.send(E.Press, id, 1);
            });
            for (const up of ['pointerup', 'pointerleave', 'pointercancel'])
                element.addEventListener(up, () => ZDom.send(E.Press, id, 0));
            element.addEventListener('focus', () => ZDom.send(E.Redraw, id, 0));
            element.addEventListener('blur', () => ZDom.send(E.Redraw, id, 0));
        }
        if (kind !== 'panel') {
            element.addEventListener('mouseenter', event => {
                ZDom.pointer = [event.clientX, event.clientY];
                ZDom.send(E.HintEnter, id, 0);
            });
            element.addEventListener('mousemove', event => {
                ZDom.pointer = [event.clientX, event.clientY];
                if (element.classList.contains('zdom-hinted'))
                    ZDom.send(E.HintMove, id, 0);
            });
            element.addEventListener('mouseleave', event => {
                // Where the pointer went, so that a move straight onto another
                // control's hint is told from one onto the window.
                let to = event.relatedTarget;
                while (to && !to.zdomId)
                    to = to.parentElement;
                ZDom.send(E.HintLeave, id, to ? to.zdomId : 0);
            });
        }
    },

    // The key as the toolkit's key event sees it: a character, Enter as 13;
    // 0 for keys without one and for Alt or Ctrl combinations.
    keyCode(event) {
        // Ctrl+Alt is AltGr where the system reports it so: it types.
        if (event.metaKey || event.isComposing || (event.altKey !== event.ctrlKey))
            return 0;
        if (event.key === 'Enter')
            return 13;
        if (event.key.length > 0 && [...event.key].length === 1)
            return event.key.codePointAt(0);
        return 0;
    },

    onEditKey(event, element, id) {
        const code = ZDom.keyCode(event);
        if (!code)
            return;
        const answer = ZDom.sendKey(ZDom.Event.Key, id, code);
        if (answer === 0)
            return;
        event.preventDefault();
        event.stopPropagation();
        if (answer > 0 && answer !== 13 && !element.readOnly) {
            element.setRangeText(String.fromCodePoint(answer), element.selectionStart,
                element.selectionEnd, 'end');
            element.dispatchEvent(new Event('input'));
        }
    },

    listSteps: { ArrowUp: 1, ArrowLeft: 1, ArrowDown: 2, ArrowRight: 2, Home: 3, End: 4,
        PageUp: 5, PageDown: 6 },

    onListKey(event, element, id) {
        const step = ZDom.listSteps[event.key];
        if (step && !event.altKey && !event.ctrlKey && !event.metaKey && !event.shiftKey) {
            event.preventDefault();
            ZDom.send(ZDom.Event.Step, id, step);
            return;
        }
        const code = ZDom.keyCode(event);
        if (!code || code === 32) // Space opens the list, as the browser does it
            return;
        const answer = ZDom.sendKey(ZDom.Event.Key, id, code);
        // The list never takes a typed character: letters step through it.
        event.preventDefault();
        event.stopPropagation();
        if (answer !== -1 && answer !== 13)
            ZDom.send(ZDom.Event.Step, id, -(answer || code));
    },

    // The window whose keys these are: the innermost modal box, else the
    // window the focus is in.
    activeWindow(target) {
        if (ZDom.modals.length)
            return ZDom.modals[ZDom.modals.length - 1];
        const window = target && target.closest && target.closest('.zdom-window');
        if (window && window.zdomId)
            return window.zdomId;
        const shown = ZDom.elements.find(element => element && element.classList
            && element.classList.contains('zdom-sizeable') && !element.hidden);
        return shown ? shown.zdomId : 0;
    },

    onDocumentKey(event) {
        const E = ZDom.Event;
        // Any key hides a hint.
        ZDom.send(E.HintPress, 0, 0);
        const windowId = ZDom.activeWindow(event.target);
        if (!windowId)
            return;
        if (event.altKey && event.key === 'F4' && !event.ctrlKey) {
            // Where the browser lets Alt+F4 through: the active window's close.
            event.preventDefault();
            ZDom.send(E.Close, windowId, 0);
            return;
        }
        if (event.altKey && !event.metaKey) {
            // The letter of the key, whatever the keyboard's layout writes.
            const match = /^Key([A-Z])$|^Digit([0-9])$/.exec(event.code || '');
            const letter = match ? (match[1] || match[2]).toLowerCase()
                : ([...event.key].length === 1 ? event.key : '');
            if (letter && ZDom.send(E.Accelerator, windowId, ZDom.chord(letter.codePointAt(0), event))) {
                // Never left to the browser: an accelerator of a disabled button
                // does nothing, and Alt+letter must not reach the browser's menus.
                event.preventDefault();
                event.stopPropagation();
            }
            return;
        }
        if (event.key === 'F1') {
            event.preventDefault(); // no help anywhere, not the browser's either
            return;
        }
        if (event.key === 'Tab' && !event.ctrlKey && !event.altKey && !event.metaKey) {
            event.preventDefault();
            event.stopPropagation();
            const from = event.target && event.target.zdomId ? event.target.zdomId : 0;
            ZDom.send(E.Tab, windowId, from * 2 + (event.shiftKey ? 1 : 0));
            return;
        }
        if (event.key === 'Escape' && ZDom.modals.length) {
            event.preventDefault(); // no cancel button: Escape does nothing
            ZDom.send(E.DialogKey, windowId, 27);
            return;
        }
        if (event.key === 'Enter' && !event.altKey && !event.ctrlKey && !event.metaKey) {
            const target = event.target;
            if (target && target.tagName === 'BUTTON')
                return; // the focused button's own press
            // A box or a list takes Enter in its own listener, which asks the
            // program; anywhere else it goes to the window (its default button).
            if (target && (target.tagName === 'INPUT' || target.tagName === 'SELECT')
                && target.zdomId && ZDom.elements[target.zdomId] === target)
                return;
            if (ZDom.sendKey(E.DialogKey, windowId, 13) !== 0)
                event.preventDefault();
        }
    },

    setText(id, text) {
        const element = ZDom.elements[id];
        if (element.tagName === 'INPUT') {
            element.value = text;
            element.scrollLeft = 0;
            element.setSelectionRange(0, 0);
        } else if (element.zdomTitle) {
            element.zdomTitle.textContent = text;
        } else {
            element.textContent = text.replace(/\r\n/g, '\n');
        }
    },

    text(id) {
        const element = ZDom.elements[id];
        if (element.tagName === 'INPUT')
            return element.value;
        if (element.tagName === 'SELECT')
            return element.selectedIndex >= 0 ? element.options[element.selectedIndex].text : '';
        if (element.zdomTitle)
            return element.zdomTitle.textContent;
        return element.textContent;
    },

    // A caption with '&' before its accelerator letter ("&&" is a plain '&').
    setCaption(id, caption) {
        const element = ZDom.elements[id];
        const inner = document.createElement('span');
        inner.className = 'zdom-inner';
        const text = document.createElement('span');
        for (let i = 0; i < caption.length; ++i) {
            if (caption[i] === '&' && i + 1 < caption.length) {
                ++i;
                if (caption[i] !== '&') {
                    const letter = document.createElement('u');
                    letter.textContent = caption[i];
                    text.appendChild(letter);
                    continue;
                }
            }
            text.append(caption[i]);
        }
        inner.appendChild(text);
        element.replaceChildren(inner);
        element.setAttribute('aria-label', caption.replace(/&(.)/g, '$1'));
    },

    // A picture button's canvas, in design pixels: the page's scale and the
    // screen's density are the canvas's transform.
    canvasBegin(id, width, height) {
        const button = ZDom.elements[id];
        let canvas = button.zdomCanvas;
        if (!canvas) {
            canvas = document.createElement('canvas');
            canvas.className = 'zdom-canvas';
            canvas.setAttribute('aria-hidden', 'true');
            button.replaceChildren(canvas);
            button.zdomCanvas = canvas;
        }
        const scale = (parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--zs')) || 1)
            * (window.devicePixelRatio || 1);
        canvas.width = Math.round(width * scale);
        canvas.height = Math.round(height * scale);
        const context = canvas.getContext('2d');
        context.setTransform(scale, 0, 0, scale, 0, 0);
        context.imageSmoothingEnabled = false;
        context.clearRect(0, 0, width, height);
        button.zdomSize = [width, height];
        button.zdomContext = context;
    },

    canvasFace(id, rgb, pressed) {
        const button = ZDom.elements[id];
        const context = button.zdomContext;
        const [width, height] = button.zdomSize;
        const line = (colour, x, y, w, h) => {
            context.fillStyle = colour;
            context.fillRect(x, y, w, h);
        };
        line(ZDom.colour(rgb), 0, 0, width, height);
        // The push button's frame: light and dark edges, swapped while pressed.
        // (Indexed, not destructured: the link's minifier drops such names.)
        const edges = pressed ? ['#000', '#808080', '#dfdfdf', '#fff'] : ['#fff', '#dfdfdf', '#808080', '#000'];
        line(edges[3], 0, height - 1, width, 1);
        line(edges[3], width - 1, 0, 1, height);
        line(edges[0], 0, 0, width - 1, 1);
        line(edges[0], 0, 0, 1, height - 1);
        line(edges[2], 1, height - 2, width - 2, 1);
        line(edges[2], width - 2, 1, 1, height - 2);
        line(edges[1], 1, 1, width - 3, 1);
        line(edges[1], 1, 1, 1, height - 3);
    },

    canvasPixels(id, left, top, width, height, argb) {
        if (!width || !height)
            return;
        const image = new ImageData(width, height);
        for (let i = 0; i < argb.length; ++i) {
            const pixel = argb[i];
            image.data.set([pixel >>> 16 & 255, pixel >>> 8 & 255, pixel & 255, pixel >>> 24], i * 4);
        }
        const cell = document.createElement('canvas');
        cell.width = width;
        cell.height = height;
        cell.getContext('2d').putImageData(image, 0, 0);
        ZDom.elements[id].zdomContext.drawImage(cell, left, top);
    },

    // The caption centred in its line, the letter after '&' underlined.
    canvasCaption(id, left, top, width, height, caption, rgb) {
        const button = ZDom.elements[id];
        const context = button.zdomContext;
        let text = '', underlined = -1;
        for (let i = 0; i < caption.length; ++i) {
            if (caption[i] === '&' && i + 1 < caption.length) {
                ++i;
                if (caption[i] !== '&' && underlined < 0)
                    underlined = text.length;
            }
            text += caption[i];
        }
        button.setAttribute('aria-label', text);
        context.font = `11px ${ZDom.family('MS Sans Serif')}`;
        context.fillStyle = ZDom.colour(rgb);
        context.textBaseline = 'alphabetic';
        const ascent = Math.ceil(context.measureText('Ag').fontBoundingBoxAscent || 10);
        const x = left + Math.floor((width - context.measureText(text).width) / 2);
        const baseline = top + ascent;
        context.fillText(text, x, baseline);
        if (underlined >= 0) {
            const start = x + context.measureText(text.slice(0, underlined)).width;
            const letter = context.measureText(text[underlined]).width;
            context.fillRect(Math.round(start), baseline + 1, Math.max(1, Math.round(letter)), 1);
        }
    },

    canvasFocus(id) {
        const button = ZDom.elements[id];
        const context = button.zdomContext;
        const [width, height] = button.zdomSize;
        context.save();
        context.strokeStyle = '#000';
        context.lineWidth = 1;
        context.setLineDash([1, 1]);
        context.strokeRect(3.5, 3.5, width - 7, height - 7);
        context.restore();
    },

    setBounds(id, left, top, width, height) {
        const style = ZDom.elements[id].style;
        const px = value => `calc(${value}px * var(--zs))`;
        style.left = px(left);
        style.top = px(top);
        style.width = px(width);
        style.height = px(height);
    },

    // Lays a window out unseen for a measurement of it or of its controls.
    unseen(element, measure) {
        const window = element.closest('.zdom-window') || element;
        const style = window.style;
        const saved = [window.hidden, style.display, style.visibility];
        window.hidden = false;
        style.visibility = 'hidden';
        if (window.tagName === 'DIALOG' && !window.open)
            style.display = 'block';
        const result = measure();
        [window.hidden, style.display, style.visibility] = saved;
        return result;
    },

    // A label's text size in its font, in design pixels, wrapped at wrapWidth
    // (0: on its own lines): width << 16 | height.
    measureText(id, wrapWidth) {
        const element = ZDom.elements[id];
        const scale = parseFloat(getComputedStyle(document.documentElement).getPropertyValue('--zs')) || 1;
        return ZDom.unseen(element, () => {
            const probe = element.cloneNode(true);
            probe.removeAttribute('id');
            probe.style.left = '0';
            probe.style.top = '0';
            probe.style.height = 'auto';
            probe.style.width = wrapWidth ? `calc(${wrapWidth}px * var(--zs))` : 'auto';
            probe.style.whiteSpace = wrapWidth ? 'pre-wrap' : 'pre';
            element.parentNode.appendChild(probe);
            const rect = probe.getBoundingClientRect();
            probe.remove();
            const width = Math.min(0xffff, Math.ceil(rect.width / scale - 0.01));
            const height = Math.min(0xffff, Math.ceil(rect.height / scale - 0.01));
            return width << 16 | height;
        });
    },

    setClientSize(id, width, height) {
        const client = ZDom.elements[id].zdomClient;
        client.style.width = `calc(${width}px * var(--zs))`;
        client.style.height = `calc(${height}px * var(--zs))`;
    },

    setFont(id, family, pixels, bold, italic, underline) {
        const style = ZDom.elements[id].style;
        style.fontFamily = ZDom.family(family);
        style.fontSize = `calc(${pixels}px * var(--zs))`;
        style.fontWeight = bold ? 'bold' : 'normal';
        style.fontStyle = italic ? 'italic' : 'normal';
        style.textDecoration = underline ? 'underline' : 'none';
    },

    colour(rgb) {
        return '#' + (rgb & 0xffffff).toString(16).padStart(6, '0');
    },

    // Where a window is: its outer size and the page's, for the centring.
    outerSize(id) {
        const element = ZDom.elements[id];
        const rect = ZDom.unseen(element, () => element.getBoundingClientRect());
        return [Math.round(rect.width), Math.round(rect.height)];
    },

    show(id, left, top, place) {
        const element = ZDom.elements[id];
        if (place) {
            element.style.left = left + 'px';
            element.style.top = top + 'px';
        }
        element.hidden = false;
        // The main window up with its first result: the mark a page's load is
        // timed to (tools/bench_web_page.py).
        if (!ZDom.firstShown && element.tagName !== 'DIALOG') {
            ZDom.firstShown = true;
            performance.mark('zintaro-first-result');
        }
    },

    // The box opens once the calling code is suspended: opening it moves the
    // focus, and the focus's events call the program, which must not run
    // while its stack is being put aside.
    runModal(id, focusId) {
        const element = ZDom.elements[id];
        element.zdomEnding = false;
        element.zdomReturnFocus = document.activeElement;
        ZDom.modals.push(id);
        return new Promise(resolve => {
            element.zdomResolve = resolve;
            window.setTimeout(() => {
                element.showModal();
                if (ZDom.elements[focusId])
                    ZDom.focus(focusId, ZDom.Entry.Program);
            }, 0);
        });
    },

    endModal(id, result) {
        const element = ZDom.elements[id];
        const at = ZDom.modals.lastIndexOf(id);
        if (at < 0)
            return;
        ZDom.modals.splice(at, 1);
        element.zdomEnding = true;
        if (element.open)
            element.close();
        const resolve = element.zdomResolve;
        element.zdomResolve = null;
        const back = element.zdomReturnFocus;
        element.zdomReturnFocus = null;
        if (back && back.focus && document.contains(back)) {
            ZDom.entry = ZDom.Entry.WindowReturn;
            back.focus();
            ZDom.entry = null;
        }
        // Resumed from the event loop: the handler that ended the box returns
        // first, then ShowModal does.
        window.setTimeout(() => resolve(result), 0);
    },

    errorBox(text, caption) {
        const box = document.createElement('dialog');
        box.className = 'zdom-window zdom-message';
        box.setAttribute('role', 'alertdialog');
        box.innerHTML = '<div class="zdom-caption"><span></span></div>'
            + '<div class="zdom-box-body"><div class="zdom-stop" aria-hidden="true">\u00d7</div><div class="zdom-text"></div></div>'
            + '<div class="zdom-box-buttons"><button type="button" class="zdom-button">OK</button></div>';
        box.querySelector('.zdom-caption span').textContent = caption;
        box.querySelector('.zdom-text').textContent = text;
        box.setAttribute('aria-label', caption);
        const ok = box.querySelector('button');
        document.body.appendChild(box);
        const id = ZDom.add(box);
        const back = document.activeElement;
        ZDom.modals.push(id);
        return new Promise(resolve => window.setTimeout(() => {
            const done = () => {
                const at = ZDom.modals.lastIndexOf(id);
                if (at >= 0)
                    ZDom.modals.splice(at, 1);
                if (box.open)
                    box.close();
                box.remove();
                if (back && back.focus && document.contains(back)) {
                    ZDom.entry = ZDom.Entry.WindowReturn;
                    back.focus();
                    ZDom.entry = null;
                }
                window.setTimeout(resolve, 0);
            };
            ok.addEventListener('click', done, { once: true });
            // A message box with OK alone: Escape answers it as OK does.
            box.addEventListener('cancel', event => { event.preventDefault(); done(); });
            box.showModal();
            const rect = box.getBoundingClientRect();
            box.style.left = Math.max(0, Math.floor((window.innerWidth - rect.width) / 2)) + 'px';
            box.style.top = Math.max(0, Math.floor((window.innerHeight - rect.height) / 2)) + 'px';
            ok.focus();
        }, 0));
    },

    // The page cannot be closed by its own script unless the script opened it:
    // the windows go, and the page says that the program has ended.
    end() {
        ZDom.ended = true;
        for (const element of ZDom.elements)
            if (element && element.classList && element.classList.contains('zdom-window')) {
                if (element.open)
                    element.close();
                element.hidden = true;
            }
        ZDom.hint(null);
        window.close();
        const notice = document.createElement('p');
        notice.className = 'zdom-ended';
        notice.id = 'zdom-ended';
        notice.textContent = 'Zintaro has ended. Reload the page to start it again.';
        document.body.appendChild(notice);
    },

    // Shows a hint text below the pointer, or hides it (null).
    hint(text) {
        if (!ZDom.hintElement) {
            ZDom.hintElement = document.createElement('div');
            ZDom.hintElement.className = 'zdom-hint';
            ZDom.hintElement.id = 'zdom-hint';
            ZDom.hintElement.setAttribute('role', 'tooltip');
            ZDom.hintElement.hidden = true;
            document.body.appendChild(ZDom.hintElement);
        }
        const hint = ZDom.hintElement;
        if (text === null) {
            hint.hidden = true;
            return;
        }
        // Inside the open modal box, or the page behind it would cover it.
        const host = ZDom.modals.length ? ZDom.elements[ZDom.modals[ZDom.modals.length - 1]] : document.body;
        if (hint.parentNode !== host)
            host.appendChild(hint);
        const [x, y] = ZDom.pointer || [0, 0];
        hint.textContent = text;
        hint.style.left = x + 'px';
        hint.style.top = (y + 20) + 'px';
        hint.hidden = false;
    },

    // Opens an address inside the user's click: a web address in a new tab
    // with no way back to this page, a mail address with the mail program.
    open(address) {
        const link = document.createElement('a');
        link.href = address;
        if (!/^mailto:/i.test(address)) {
            link.target = '_blank';
            link.rel = 'noopener noreferrer';
        }
        link.click();
    },
};
