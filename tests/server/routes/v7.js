// Version-7 routes: the join on the main API, which names the gaming server (this server, under
// the same certificate) and a per-game token; and the gaming server's state, leave and draws,
// which take only that per-game token.
'use strict';

const express = require('express');
const rest = require('../lib/rest');
const games = require('../lib/games');
const control = require('../lib/control');
const v5 = require('./v5');

function router() {
  const r = express.Router();

  rest.route(r, 'put', 'v7/game/:id/join', (req, res) => {
    const user = games.userOfRequest(req);
    if (!user) return rest.refuse(res, games.JOIN.NO_USER);
    const game = games.findGame(req.restParams.id);
    if (!game || game.state === games.STATES.BROKEN) return rest.refuse(res, games.JOIN.INVALID_GAME);
    const joined = games.joinGame(game, user);
    if (!joined.token) return rest.refuse(res, joined.code);
    res.json({
      success: true,
      code: joined.code,
      gamingServerDomain: games.gamingDomain(req),
      userAuthToken: joined.token,
      ourColor: games.colorOf(game, user.id) || 'spectator',
      gameData: games.publicDoc(game),
    });
  });

  // The game a gaming-server request names, with the caller its per-game token names.
  function withGameToken(req, res) {
    const t = games.gameTokenOfRequest(req, req.restParams.uuid);
    if (!t) { rest.refuse(res, 'BAD_GAME_TOKEN'); return null; }
    return t;
  }

  rest.route(r, 'get', 'v7/game/:uuid/state', (req, res) => {
    const t = withGameToken(req, res);
    if (t) res.json({ success: true, ...games.publicDoc(t.game) });
  });

  rest.route(r, 'put', 'v7/game/:uuid/leave', (req, res) => {
    const t = withGameToken(req, res);
    if (!t) return;
    if (!v5.resign(t.game, t.userId)) return rest.refuse(res, 'NOT_PLAYING');
    res.json({ success: true });
  });

  rest.route(r, 'put', 'v7/game/:uuid/draw/offer', (req, res) => {
    const t = withGameToken(req, res);
    if (!t) return;
    const code = v5.offerDraw(t.game, t.userId);
    res.json({ success: code === 0, code });
  });

  rest.route(r, 'put', 'v7/game/:uuid/draw/reply', (req, res) => {
    const t = withGameToken(req, res);
    if (!t) return;
    const accepted = rest.form(req).fields.accepted;
    if (accepted !== '1' && accepted !== '0') return rest.refuse(res, 'BAD_REQUEST');
    const code = v5.replyDraw(t.game, t.userId, accepted === '1');
    res.json({ success: code === 0, code });
  });

  return r;
}

function describe(game) {
  return {
    ...games.publicDoc(game),
    hostUserId: game.hostUserId,
    hostColor: game.hostColor,
    white: game.white,
    black: game.black,
    hostForm: game.hostForm || null,
    rematchOffer: game.rematchOffer,
    rematchDeclines: game.rematchDeclines,
  };
}

// GET  /_control/games: every game as stored (tokens left out).
// POST /_control/games/gaming-domain { domain }: what the join names as the gaming server (null: us).
// POST /_control/games/:id { state?, pgn? }: changes a game (a finished game for rematches, its PGN).
control.register((r) => {
  r.get('/games', (req, res) => res.json([...games.store.games.values()].map(describe)));
  r.post('/games/gaming-domain', (req, res) => {
    games.store.gamingDomain = req.body.domain === undefined ? null : req.body.domain;
    res.json({ ok: true });
  });
  r.post('/games/:id', (req, res) => {
    const game = games.findGame(req.params.id);
    if (!game) return res.status(404).json({ ok: false });
    if (req.body.state !== undefined) game.state = req.body.state;
    if (req.body.pgn !== undefined) game.pgn = req.body.pgn;
    res.json({ ok: true, game: describe(game) });
  });
});

module.exports = { router };
