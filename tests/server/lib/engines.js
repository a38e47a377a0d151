// The two outside chess programs the test server leans on: pgn-extract turns a PGN into UCI
// moves, stockfish scores positions and finds mates. Both run as child processes, never a shell.
'use strict';

const fs = require('fs');
const { spawn } = require('child_process');

function findProgram(name) {
  const dirs = (process.env.PATH || '').split(':').concat(['/usr/games', '/usr/bin', '/usr/local/bin']);
  for (const d of dirs) {
    const p = `${d}/${name}`;
    try { fs.accessSync(p, fs.constants.X_OK); return p; } catch (e) { /* next */ }
  }
  return null;
}

// { startFen: text | null, moves: [uci...] } of the PGN's first game, or null when it has none.
function pgnToUci(pgn) {
  return new Promise((resolve) => {
    const program = findProgram('pgn-extract');
    if (!program) return resolve(null);
    const child = spawn(program, ['-Wuci', '-s', '--nochecks'], { stdio: ['pipe', 'pipe', 'ignore'] });
    let out = '';
    child.stdout.on('data', (d) => { out += d; });
    child.on('error', () => resolve(null));
    child.on('close', () => {
      const fenTag = /\[FEN "([^"]+)"\]/.exec(out);
      const body = out.split('\n').filter((l) => !l.startsWith('[')).join(' ');
      const moves = body.split(/\s+/).filter((t) => /^[a-h][1-8][a-h][1-8][qrbn]?$/.test(t));
      resolve(out.includes('[') || moves.length ? { startFen: fenTag ? fenTag[1] : null, moves } : null);
    });
    child.stdin.end(pgn);
  });
}

// One stockfish process answering one request at a time.
class Stockfish {
  constructor() {
    this.queue = Promise.resolve();
    this.child = null;
  }

  start() {
    if (this.child) return true;
    const program = findProgram('stockfish');
    if (!program) return false;
    this.child = spawn(program, [], { stdio: ['pipe', 'pipe', 'ignore'] });
    this.child.on('error', () => { this.child = null; });
    this.child.on('close', () => { this.child = null; });
    this.buffer = '';
    this.listeners = [];
    this.child.stdout.on('data', (d) => {
      this.buffer += d;
      let nl;
      while ((nl = this.buffer.indexOf('\n')) >= 0) {
        const line = this.buffer.slice(0, nl).trim();
        this.buffer = this.buffer.slice(nl + 1);
        for (const l of this.listeners.slice()) l(line);
      }
    });
    return true;
  }

  // Lines until one for which done(line) holds.
  exchange(commands, done) {
    const run = () => new Promise((resolve) => {
      if (!this.start()) return resolve(null);
      const lines = [];
      const listener = (line) => {
        lines.push(line);
        if (done(line)) {
          this.listeners.splice(this.listeners.indexOf(listener), 1);
          resolve(lines);
        }
      };
      this.listeners.push(listener);
      this.child.stdin.write(commands.join('\n') + '\n');
    });
    const p = this.queue.then(run);
    this.queue = p.catch(() => null);
    return p;
  }

  // { bestMove, score: 'cp n' | 'mate n' from the side to move, depth, pv } of a position.
  async analyse(position, goCommand) {
    const lines = await this.exchange(['ucinewgame', position, goCommand], (l) => l.startsWith('bestmove'));
    if (!lines) return null;
    let info = null;
    for (const l of lines) if (l.startsWith('info') && / pv /.test(l) && / score /.test(l)) info = l;
    const best = lines[lines.length - 1].split(/\s+/)[1];
    if (!info) return { bestMove: best, score: 'cp 0', depth: 0, pv: best === '(none)' ? '' : best };
    const score = /score (cp|mate) (-?\d+)/.exec(info);
    const depth = /depth (\d+)/.exec(info);
    return {
      bestMove: best,
      score: score ? `${score[1]} ${score[2]}` : 'cp 0',
      depth: depth ? Number(depth[1]) : 0,
      pv: info.split(' pv ')[1].trim(),
    };
  }

  stop() {
    if (this.child) this.child.kill();
    this.child = null;
  }
}

const shared = new Stockfish();
process.on('exit', () => shared.stop());

function position(startFen, moves) {
  const base = startFen ? `position fen ${startFen}` : 'position startpos';
  return moves.length ? `${base} moves ${moves.join(' ')}` : base;
}

module.exports = { findProgram, pgnToUci, stockfish: shared, Stockfish, position };
