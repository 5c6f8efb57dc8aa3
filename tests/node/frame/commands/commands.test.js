import assert from 'node:assert/strict'
import { describe, test } from 'node:test'

import {
  isTextField,
  moduleOf,
  needsProject,
  shortcutFor,
  splitAct,
} from '../../../../ui/frame/commands/commands.js'

describe('needsProject', () => {
  const cases = [
    [{ go: 'rab' }, true],
    [{ go: 'bim' }, true],
    [{ go: 'help' }, false],
    [{ go: 'pan' }, false],
    [{ run: ['rab', '#addb'] }, true],
    [{ act: 'save' }, true],
    [{ act: 'zoom:in' }, true],
    [{ act: 'bim:sta' }, true],
    [{ act: 'undo' }, true],
    [{ act: 'kon:kas' }, true],
    [{ act: 'ukur:gal' }, true],
    [{ act: 'docs:lap1' }, true],
    [{ act: 'new' }, false],
    [{ act: 'open' }, false],
    [{ act: 'theme:dark' }, false],
    [{ act: 'toggle:nav' }, false],
    [{ act: 'report' }, false],
    [{ act: 'file' }, false],
    [{ soon: 'Segera hadir' }, false],
  ]
  for (const [cmd, want] of cases) test(JSON.stringify(cmd), () => assert.equal(needsProject(cmd), want))
})

test('actions split at the first colon and name their module', () => {
  assert.deepEqual(splitAct('kon:kas'), ['kon', 'kas'])
  assert.deepEqual(splitAct('docs:a:b'), ['docs', 'a:b'])
  assert.deepEqual(splitAct('save'), ['save', ''])
  assert.equal(moduleOf({ act: 'kon:kas' }), 'kon')
  assert.equal(moduleOf({ act: 'bim:send' }), 'bim')
  assert.equal(moduleOf({ go: 'ukur' }), 'ukur')
  assert.equal(moduleOf({ go: 'rab' }), null)
  assert.equal(moduleOf({ act: 'theme:dark' }), null)
  assert.equal(moduleOf({ act: 'zoom:in' }), null)
})

describe('shortcut table', () => {
  const key = (k, mods = {}) => ({ key: k, ctrlKey: false, metaKey: false, shiftKey: false, ...mods })
  const ctrl = (k, more) => key(k, { ctrlKey: true, ...more })
  const cases = [
    ['Ctrl+N', ctrl('n'), {}, { cmd: { act: 'new' } }],
    ['Ctrl+Shift+N does nothing', ctrl('N', { shiftKey: true }), {}, null],
    ['Ctrl+O', ctrl('o'), {}, { cmd: { act: 'open' } }],
    ['Ctrl+Shift+O still opens', ctrl('O', { shiftKey: true }), {}, { cmd: { act: 'open' } }],
    ['Meta counts as Ctrl', key('s', { metaKey: true }), {}, { cmd: { act: 'save' } }],
    ['Ctrl+Shift+S', ctrl('S', { shiftKey: true }), {}, { cmd: { act: 'saveAs' } }],
    ['Ctrl+W', ctrl('w'), {}, { cmd: { act: 'close' } }],
    ['Ctrl+K', ctrl('k'), {}, { cmd: { act: 'find' } }],
    ['F3', key('F3'), {}, { cmd: { act: 'find' } }],
    ['Ctrl+Z', ctrl('z'), {}, { cmd: { act: 'undo' } }],
    ['Ctrl+Y', ctrl('y'), {}, { cmd: { act: 'redo' } }],
    ['Ctrl+Shift+Z', ctrl('Z', { shiftKey: true }), {}, { cmd: { act: 'redo' } }],
    ['Ctrl+Z in a text field stays there', ctrl('z'), { inText: true }, null],
    ['Ctrl+Y in a text field stays there', ctrl('y'), { inText: true }, null],
    ['Ctrl+S in a text field is still ours', ctrl('s'), { inText: true }, { cmd: { act: 'save' } }],
    ['Ctrl+=', ctrl('='), {}, { cmd: { act: 'zoom:in' } }],
    ['Ctrl++', ctrl('+', { shiftKey: true }), {}, { cmd: { act: 'zoom:in' } }],
    ['Ctrl+-', ctrl('-'), {}, { cmd: { act: 'zoom:out' } }],
    ['Ctrl+0', ctrl('0'), {}, { cmd: { act: 'zoom:reset' } }],
    ['Ctrl+F1', ctrl('F1'), {}, { take: 'collapse' }],
    ['F1', key('F1'), {}, { cmd: { go: 'help' } }],
    ['Escape with the File tab', key('Escape'), { backstage: true }, { take: 'backstage' }],
    ['Escape without it', key('Escape'), {}, null],
    ['a plain letter', key('s'), {}, null],
    ['Ctrl+P stays with the web view', ctrl('p'), {}, null],
  ]
  for (const [name, e, ctx, want] of cases) test(name, () => assert.deepEqual(shortcutFor(e, ctx), want))
})

test('text fields keep their own undo', () => {
  const cases = [
    [{ tagName: 'INPUT', type: 'text' }, true],
    [{ tagName: 'INPUT', type: 'number' }, true],
    [{ tagName: 'INPUT' }, true],
    [{ tagName: 'TEXTAREA' }, true],
    [{ tagName: 'DIV', isContentEditable: true }, true],
    [{ tagName: 'INPUT', type: 'checkbox' }, false],
    [{ tagName: 'INPUT', type: 'file' }, false],
    [{ tagName: 'INPUT', type: 'range' }, false],
    [{ tagName: 'BUTTON' }, false],
    [{ tagName: 'SELECT' }, false],
    [null, false],
  ]
  for (const [el, want] of cases) assert.equal(isTextField(el), want, JSON.stringify(el))
})
