// Server analysis of queued games: the PGN's moves from pgn-extract, one line per half-move from
// stockfish (its best move, score from White's side, line and a judgement of the played move).
// Progress climbs over a few checks and reaches 100 with the analysis once it is ready.
'use strict';

const { onReset } = require('./state');
const engines = require('./engines');

const jobs = new Map();  // gameUUID -> { pgn, checks, rows: null | [...], error }
onReset(() => jobs.clear());

const DEPTH = 6;

function cpValue(score) {
  const [kind, n] = score.split(' ');
  const v = Number(n);
  if (kind === 'mate') return v > 0 ? 100000 - v : -100000 - v;
  return v;
}

function fromWhite(score, whiteToMove) {
  if (whiteToMove) return score;
  const [kind, n] = score.split(' ');
  return `${kind} ${-Number(n)}`;
}

function judge(lossCp, played, best) {
  if (played === best || lossCp <= 20) return 0;
  if (lossCp <= 50) return 1;
  if (lossCp <= 100) return 2;
  if (lossCp <= 300) return 3;
  return 4;
}

async function analyse(job) {
  const game = await engines.pgnToUci(job.pgn);
  if (!game) { job.error = 'BAD_PGN'; return; }
  const whiteStarts = !game.startFen || game.startFen.split(' ')[1] !== 'b';
  const evals = [];
  for (let i = 0; i <= game.moves.length; i++) {
    const r = await engines.stockfish.analyse(engines.position(game.startFen, game.moves.slice(0, i)), `go depth ${DEPTH}`);
    if (!r) { job.error = 'NO_ENGINE'; return; }
    evals.push(r);
  }
  const rows = [];
  for (let i = 0; i < game.moves.length; i++) {
    const whiteToMove = (i % 2 === 0) === whiteStarts;
    const before = evals[i];
    const after = evals[i + 1];
    // Both from the mover's side: the best the position offered, and what the move left.
    const best = cpValue(before.score);
    const left = after.bestMove === '(none)' && after.score === 'cp 0' ? 0 : -cpValue(after.score);
    rows.push([{
      playedMove: game.moves[i],
      depth: before.depth,
      score: fromWhite(before.score, whiteToMove),
      bestMove: before.bestMove,
      judgement: judge(best - left, game.moves[i], before.bestMove),
      multiPV: 1,
      pv: before.pv,
    }]);
  }
  job.rows = rows;
}

function queue(gameUUID, pgn) {
  const job = { pgn, checks: 0, rows: null, error: null };
  jobs.set(gameUUID, job);
  analyse(job).catch((e) => { job.error = String(e && e.message); });
}

// The check reply, or null when nothing is queued for the game.
function check(gameUUID) {
  const job = jobs.get(gameUUID);
  if (!job) return null;
  if (job.error) return { success: false, code: job.error, gameUUID };
  job.checks++;
  const progress = job.checks < 3 ? job.checks * 30 : (job.rows ? 100 : 90);
  const reply = { success: true, gameUUID, progress, multiPV: 1, code: 'OK' };
  if (progress === 100) {
    reply.analysis = job.rows;
    reply.usedOpenings = [{ id: 1, moves: job.rows.slice(0, 2).map((r) => r[0].playedMove).join(' '), pgn: '', title: 'Opening' }];
  }
  return reply;
}

module.exports = { queue, check, jobs };
