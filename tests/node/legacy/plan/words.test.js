// Whole-word rules: a word starts at the text's start or after a character that is neither
// letter nor digit, and ends before one; the same answers as a lookbehind for the start.

import { test } from 'node:test'
import assert from 'node:assert/strict'
import { word, matchAny } from '../../../../ui/legacy/plan/words.js'

const behind = src => new RegExp('(?<![\\p{L}\\p{N}])(?:' + src + ')(?![\\p{L}\\p{N}])', 'u')

test('word rules match whole words only, as a lookbehind does', () => {
  const words = ['cor', 'k3', 'sma', 'dump ?truck', 'truck(?![\\p{L}\\p{N}])(?!\\s*crane)', 'batu|bata']
  const texts = [
    ['cor', true],
    ['cor beton', true],
    ['pengecoran', false],
    ['corong', false],
    ['(cor) lantai', true],
    ['beton-cor', true],
    ['2cor', false],
    ['k3 proyek', true],
    ['biaya smkk/k3', true],
    ['ak3', false],
    ['k35', false],
    ['é cor', true],
    ['écor', false],
    ['𝒜cor', false],
    ['😀cor', true],
    ['baris\ncor', true],
    ['sma', true],
    ['asma', false],
    ['truck crane', false],
    ['dump truck 10 ton', true],
    ['truck', true],
    ['pasangan batu kali', true],
    ['batuan', false],
    ['', false],
  ]
  for (const src of words)
    for (const [text] of texts)
      assert.equal(word(src).test(text), behind(src).test(text), src + ' in “' + text + '”')
  for (const [text, want] of texts.slice(0, 16))
    assert.equal(matchAny(text, [word('cor'), word('k3')]), want, text)
})
