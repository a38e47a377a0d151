// Server analysis of queued games. The PGN's moves come from pgn-extract; every position of the
// game, the final one too, is searched by stockfish (one thread, MultiPV 2, depth set by the
// server's --analysis-depth flag). Each half-move gets its lines, best first:
//   score     "cp n" or "mate n" from White's side ("mate 0": the side to move is mated)
//   bestMove  the engine's move in that position (empty in a final position)
//   pv        its principal variation
//   judgement of the move played from that position, by the centipawn loss (what the best move
//             kept minus what the played move left, both from the mover's side; a mate in n
//             counts as 100000 - n): the engine's own move or a loss of at most 20 BEST (0),
//             at most 50 GOOD (1), at most 100 INACCURACY (2), at most 300 MISTAKE (3), else
//             BLUNDER (4). The final position has no played move and no judgement.
// "progress" is the share of positions searched, 100 only with the analysis. "usedOpenings" are
// the lines of the table below that the game follows, their "pgn" written as the app writes
// move text ("1. e4 e5 2. Nf3").
//
// Control API (under /_control):
//   GET  /analysis/:uuid             the stored job: pgn, rows, done, total, error
//   POST /analysis/games/:uuid {pgn} a PGN held for that UUID (queues without one take it)
//   POST /analysis/options {holdProgress, withoutAnalysisOnce, leaveOutFinalLine}
//        holdProgress n: checks answer n until cleared (null); withoutAnalysisOnce: the first
//        finished check answers 100 without "analysis"; leaveOutFinalLine: the final
//        position's line is not sent. Failing a queue or a check: POST /_control/rest/fail.
'use strict';

const { onReset } = require('./state');
const control = require('./control');
const engines = require('./engines');

const jobs = new Map();  // gameUUID -> { pgn, rows: null | [...], done, total, error, openings }
const heldPgns = new Map();  // gameUUID -> pgn registered through the control API
const options = { holdProgress: null, withoutAnalysisOnce: false, leaveOutFinalLine: false };
function resetOptions() {
  options.holdProgress = null;
  options.withoutAnalysisOnce = false;
  options.leaveOutFinalLine = false;
}
onReset(() => { jobs.clear(); heldPgns.clear(); resetOptions(); });

let depth = 8;
function setDepth(d) { if (Number.isInteger(d) && d > 0) depth = d; }

// Named lines: UCI moves and their move text.
const OPENINGS = [
  { id: 1, moves: 'e2e4', pgn: '1. e4', title: "King's Pawn Opening" },
  { id: 2, moves: 'e2e4 e7e5', pgn: '1. e4 e5', title: 'Open Game' },
  { id: 3, moves: 'e2e4 e7e5 g1f3', pgn: '1. e4 e5 2. Nf3', title: "King's Knight Opening" },
  { id: 4, moves: 'e2e4 e7e5 g1f3 b8c6', pgn: '1. e4 e5 2. Nf3 Nc6', title: "King's Knight Opening: Normal Variation" },
  { id: 5, moves: 'e2e4 e7e5 g1f3 b8c6 f1b5', pgn: '1. e4 e5 2. Nf3 Nc6 3. Bb5', title: 'Spanish Game' },
  { id: 6, moves: 'e2e4 e7e5 g1f3 b8c6 f1c4', pgn: '1. e4 e5 2. Nf3 Nc6 3. Bc4', title: 'Italian Game' },
  { id: 7, moves: 'e2e4 c7c5', pgn: '1. e4 c5', title: 'Sicilian Defence' },
  { id: 8, moves: 'e2e4 e7e6', pgn: '1. e4 e6', title: 'French Defence' },
  { id: 9, moves: 'e2e4 c7c6', pgn: '1. e4 c6', title: 'Caro-Kann Defence' },
  { id: 10, moves: 'd2d4', pgn: '1. d4', title: "Queen's Pawn Opening" },
  { id: 11, moves: 'd2d4 d7d5 c2c4', pgn: '1. d4 d5 2. c4', title: "Queen's Gambit" },
];

function openingsOf(moves) {
  const played = moves.join(' ');
  return OPENINGS.filter((o) => played === o.moves || played.startsWith(`${o.moves} `));
}

const stockfish = new engines.Stockfish();
process.on('exit', () => stockfish.stop());

// The lines of one position at the set depth, best first: { score, bestMove, pv, depth }, the
// score from the side to move.
async function searchPosition(position) {
  const lines = await stockfish.exchange(
    ['setoption name Threads value 1', 'setoption name MultiPV value 2', 'ucinewgame', position, `go depth ${depth}`],
    (l) => l.startsWith('bestmove'));
  if (!lines) return null;
  const byRank = new Map();
  for (const l of lines) {
    if (!l.startsWith('info') || !/ score /.test(l)) continue;
    const rank = /multipv (\d+)/.exec(l);
    const score = /score (cp|mate) (-?\d+)/.exec(l);
    const d = /depth (\d+)/.exec(l);
    const pv = l.includes(' pv ') ? l.split(' pv ')[1].trim() : '';
    byRank.set(rank ? Number(rank[1]) : 1, {
      score: score ? `${score[1]} ${score[2]}` : 'cp 0',
      depth: d ? Number(d[1]) : 0,
      pv,
      bestMove: pv.split(' ')[0] || '',
    });
  }
  const best = lines[lines.length - 1].split(/\s+/)[1];
  if (!byRank.size) return [{ score: 'cp 0', depth: 0, pv: '', bestMove: best === '(none)' ? '' : best }];
  return [...byRank.keys()].sort((a, b) => a - b).map((k) => byRank.get(k));
}

function cpValue(score) {
  const [kind, n] = score.split(' ');
  const v = Number(n);
  if (kind === 'mate') {
    if (v === 0) return -100000;  // the side to move is mated
    return v > 0 ? 100000 - v : -100000 - v;
  }
  return v;
}

function fromWhite(score, whiteToMove) {
  if (whiteToMove) return score;
  const [kind, n] = score.split(' ');
  return `${kind} ${-Number(n) || 0}`;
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
  job.total = game.moves.length + 1;
  const searched = [];
  for (let i = 0; i <= game.moves.length; i++) {
    const lines = await searchPosition(engines.position(game.startFen, game.moves.slice(0, i)));
    if (!lines) { job.error = 'NO_ENGINE'; return; }
    searched.push(lines);
    job.done = i + 1;
  }
  const rows = [];
  for (let i = 0; i <= game.moves.length; i++) {
    const whiteToMove = (i % 2 === 0) === whiteStarts;
    const played = i < game.moves.length ? game.moves[i] : '';
    const best = searched[i][0];
    let judgement;
    if (played) {
      const left = -cpValue(searched[i + 1][0].score);
      judgement = judge(cpValue(best.score) - left, played, best.bestMove);
    }
    rows.push(searched[i].map((line, k) => {
      const row = {
        playedMove: played,
        depth: line.depth,
        score: fromWhite(line.score, whiteToMove),
        bestMove: line.bestMove,
        multiPV: k + 1,
        pv: line.pv,
      };
      if (judgement !== undefined) row.judgement = judgement;
      return row;
    }));
  }
  job.openings = openingsOf(game.moves);
  job.rows = rows;
}

function registeredPgn(gameUUID) {
  return heldPgns.has(gameUUID) ? heldPgns.get(gameUUID) : null;
}

function queue(gameUUID, pgn) {
  const job = { pgn, rows: null, done: 0, total: 0, error: null, openings: [] };
  jobs.set(gameUUID, job);
  analyse(job).catch((e) => { job.error = String(e && e.message); });
}

// The check reply, or null when nothing is queued for the game.
function check(gameUUID) {
  const job = jobs.get(gameUUID);
  if (!job) return null;
  if (job.error) return { success: false, code: job.error, gameUUID };
  const reply = { success: true, gameUUID, multiPV: 2, code: 'OK' };
  if (options.holdProgress !== null) {
    reply.progress = options.holdProgress;
    return reply;
  }
  if (!job.rows) {
    reply.progress = job.total ? Math.min(99, Math.floor((100 * job.done) / job.total)) : 0;
    return reply;
  }
  reply.progress = 100;
  if (options.withoutAnalysisOnce) {
    options.withoutAnalysisOnce = false;
    return reply;
  }
  reply.analysis = options.leaveOutFinalLine ? job.rows.slice(0, -1) : job.rows;
  reply.usedOpenings = job.openings;
  return reply;
}

control.register((r) => {
  r.get('/analysis/:uuid', (req, res) => {
    const job = jobs.get(req.params.uuid);
    if (!job) return res.status(404).json({ error: 'not queued' });
    res.json({ pgn: job.pgn, rows: job.rows, done: job.done, total: job.total, error: job.error, openings: job.openings });
  });
  r.post('/analysis/games/:uuid', (req, res) => {
    if (typeof req.body.pgn !== 'string') return res.status(400).json({ error: 'pgn required' });
    heldPgns.set(req.params.uuid, req.body.pgn);
    res.json({ ok: true });
  });
  r.post('/analysis/options', (req, res) => {
    const b = req.body || {};
    if ('holdProgress' in b) options.holdProgress = Number.isInteger(b.holdProgress) ? b.holdProgress : null;
    if ('withoutAnalysisOnce' in b) options.withoutAnalysisOnce = !!b.withoutAnalysisOnce;
    if ('leaveOutFinalLine' in b) options.leaveOutFinalLine = !!b.leaveOutFinalLine;
    res.json({ ok: true, options });
  });
});

module.exports = { queue, check, jobs, registeredPgn, setDepth, OPENINGS };
