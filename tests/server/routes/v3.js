// Version-3 routes of the main API: hosting and its settings, spectators, analysis, problem
// reports, the developer game code and the ping.
'use strict';

const express = require('express');
const rest = require('../lib/rest');
const games = require('../lib/games');
const analysis = require('../lib/analysis');
const control = require('../lib/control');
const { onReset } = require('../lib/state');

// Problem reports as received, newest last: { fields: [[name, value], ...], authorization }.
const reports = [];

const PROPERTIES = {
  initialWhiteTimerSeconds: (v, g) => { g.initialTimerSeconds.white = number(v); },
  initialBlackTimerSeconds: (v, g) => { g.initialTimerSeconds.black = number(v); },
  incrementTimerSeconds: (v, g) => {
    if (!/^-?\d+$/.test(v)) throw new Error('incrementTimerSeconds');
    g.incrementTimerSeconds = Number(v);
  },
  isChess960: (v, g) => { g.isChess960 = bool(v); },
  initialFen: (v, g) => { g.initialFen = v || games.START_FEN; },
  hostColor: (v, g) => { g.hostColor = color(v); },
};

function number(v) {
  if (!/^-?\d+(\.\d+)?$/.test(v)) throw new Error(`not a number: ${v}`);
  return Number(v);
}
function bool(v) {
  if (v !== 'True' && v !== 'False') throw new Error(`not a bool: ${v}`);
  return v === 'True';
}
function color(v) {
  if (!['white', 'black', 'random'].includes(v)) throw new Error(`not a colour: ${v}`);
  return v;
}

function router() {
  const r = express.Router();

  rest.route(r, 'post', 'v3/report-problem', (req, res) => {
    const { pairs, fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    if (!fields.message) return rest.refuse(res, 'NO_MESSAGE');
    reports.push({ fields: pairs, authorization: req.headers.authorization || null });
    res.json({ success: true });
  });

  rest.route(r, 'post', 'ping', (req, res) => res.json({ success: true }));

  rest.route(r, 'post', 'v3/get-dev-hosted-gamecode', (req, res) => {
    const { fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    let found = null;
    for (const g of games.store.games.values()) {
      if (g.state === games.STATES.AWAITING_JOIN && g.deviceId === fields.deviceId) found = g;
    }
    if (!found) return rest.refuse(res, 'NO_GAME');
    res.json({ success: true, gameCode1: Number(found.gameCode1) });
  });

  rest.route(r, 'post', 'v3/host', (req, res) => {
    const { fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    const user = games.userOfRequest(req);
    if (!user) return rest.refuse(res, 'NO_USER');
    let options;
    try {
      options = {
        deviceId: fields.deviceId,
        isPublic: bool(fields.isPublic),
        white: number(fields.initialWhiteTimerSeconds),
        black: number(fields.initialBlackTimerSeconds),
        hostColor: color(fields.hostColor),
      };
    } catch (e) {
      return rest.refuse(res, 'BAD_REQUEST');
    }
    const game = games.createGame(user, options);
    game.hostForm = rest.form(req).pairs;
    res.json({ success: true, gameUUID: game.gameUUID, gameCode1: Number(game.gameCode1), gameCode2: game.gameCode2 });
  });

  // Properties of a game awaiting its opponent, or (with "allowSpectators") spectator access.
  rest.route(r, 'put', 'v3/host', (req, res) => {
    const { pairs, fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    const user = games.userOfRequest(req);
    if (!user) return rest.refuse(res, 'NO_USER');
    const game = games.findByCodes(fields.gameCode1, fields.gameCode2);
    if (!game) return rest.refuse(res, 404);
    if (game.hostUserId !== user.id) return rest.refuse(res, 403);
    if ('allowSpectators' in fields) {
      try { game.allowSpectators = bool(fields.allowSpectators); } catch (e) { return rest.refuse(res, 400); }
      return res.json({ success: true });
    }
    if (game.state !== games.STATES.AWAITING_JOIN) return rest.refuse(res, 'GAME_STARTED');
    const changes = pairs.filter(([k]) => !['pass', 'gameCode1', 'gameCode2'].includes(k));
    try {
      for (const [k, v] of changes) {
        if (!PROPERTIES[k]) throw new Error(`unknown property ${k}`);
        PROPERTIES[k](v, game);
      }
    } catch (e) {
      return rest.refuse(res, 'BAD_PROPERTY');
    }
    res.json({ success: true });
  });

  rest.route(r, 'post', 'v3/analysis/queue', (req, res) => {
    const body = rest.json(req);
    if (!body || body.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    if (typeof body.gameUUID !== 'string' || !body.gameUUID) return rest.refuse(res, 'BAD_REQUEST');
    let pgn = typeof body.pgn === 'string' ? body.pgn : null;
    if (pgn === null) pgn = analysis.registeredPgn(body.gameUUID);
    if (pgn === null) {
      const game = games.findGame(body.gameUUID);
      if (!game) return rest.refuse(res, 'NOT_FOUND');
      pgn = game.pgn || '';
    }
    analysis.queue(body.gameUUID, pgn);
    res.json({ success: true });
  });

  rest.route(r, 'post', 'v3/analysis/check', (req, res) => {
    const { fields } = rest.form(req);
    if (fields.pass !== rest.apiPassword()) return rest.refuse(res, 'WRONG_PASS');
    const reply = analysis.check(fields.gameUUID);
    if (!reply) return rest.refuse(res, 'NOT_QUEUED');
    res.json(reply);
  });

  return r;
}

// GET /_control/v3/reports: the problem reports received.
// GET /_control/games/:uuidOrCode: a game as stored (without tokens).
control.register((r) => {
  r.get('/v3/reports', (req, res) => res.json(reports));
});
onReset(() => { reports.length = 0; });

module.exports = { router };
