// Puzzles: mate-in-N positions composed here (level N), each served only once stockfish confirms
// a mate in exactly N for the side to move; its line is the puzzle's "pv".
'use strict';

const engines = require('./engines');

const CANDIDATES = [
  { id: 101, level: 1, fen: '6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1' },
  { id: 102, level: 1, fen: 'k7/8/2K5/8/8/8/8/1Q6 w - - 0 1' },
  { id: 103, level: 1, fen: 'r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1' },
  { id: 104, level: 1, fen: '8/8/8/8/8/6k1/r7/r6K b - - 0 1' },
  { id: 201, level: 2, fen: '7k/8/8/8/8/8/R7/1R4K1 w - - 0 1' },
  { id: 202, level: 2, fen: '5k2/8/5K2/8/8/8/8/6R1 w - - 0 1' },
  { id: 203, level: 2, fen: '2k5/8/8/8/8/8/8/RR2K3 w - - 0 1' },
  { id: 301, level: 3, fen: '8/6k1/8/8/8/8/8/RR4K1 w - - 0 1' },
];

const confirmed = new Map();  // id -> puzzle record, once stockfish agreed
const solved = [];

// The level's puzzles, or null when the engine cannot be run.
async function forLevel(level) {
  const out = [];
  for (const c of CANDIDATES.filter((x) => x.level === level)) {
    if (!confirmed.has(c.id)) {
      const r = await engines.stockfish.analyse(`position fen ${c.fen}`, `go mate ${level}`);
      if (!r) return null;
      const moves = r.pv.split(' ');
      if (r.score !== `mate ${level}` || moves.length !== 2 * level - 1) continue;
      confirmed.set(c.id, { id: c.id, fen: c.fen, pv: moves.join(' '), whiteWins: c.fen.split(' ')[1] === 'w' });
    }
    out.push(confirmed.get(c.id));
  }
  return out;
}

function exists(id) { return CANDIDATES.some((c) => c.id === id); }
function markSolved(id) { solved.push(id); }

module.exports = { forLevel, exists, markSolved, solved };
