// Puzzles: stored lines ending in mate, made with stockfish ("go mate") and kept in
// fixtures/puzzles.json. A line of level N starts with the losing side's move, after which the
// winner mates in exactly N; level 1 also holds a longer line and one that promotes.
'use strict';

const path = require('path');

const FIXTURE = require(path.join(__dirname, '..', 'fixtures', 'puzzles.json'));
const MAX_LEVEL = 4;
const solved = [];

// The level's puzzles in fixture order, or null for a level outside 1..MAX_LEVEL.
async function forLevel(level) {
  if (!Number.isInteger(level) || level < 1 || level > MAX_LEVEL) return null;
  return FIXTURE.filter((p) => p.level === level)
    .map((p) => ({ id: p.id, fen: p.fen, pv: p.pv, whiteWins: p.whiteWins }));
}

function exists(id) { return FIXTURE.some((p) => p.id === id); }
function markSolved(id) { solved.push(id); }

module.exports = { forLevel, exists, markSolved, solved };
