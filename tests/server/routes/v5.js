// Version-5 routes of the main API: rematch offers, cancelling a hosted game, puzzles, resigning,
// game state, draws, the leaderboard and the countries.
'use strict';

const express = require('express');
const rest = require('../lib/rest');
const games = require('../lib/games');
const puzzles = require('../lib/puzzles');
const leaderboard = require('../lib/leaderboard');
const room = require('../sockets/game');

const REMATCH = { OK: 0, GENERAL_ERROR: 1, REMATCH_ALREADY_OFFERED: 2, ACCESS_DENIED: 120, NOT_FOUND: 404 };
const REMATCH_REPLY = { OK: 0, REMATCH_OFFER_EXPIRED: 1, NOT_A_PLAYER: 2, ACCESS_DENIED: 120, NOT_FOUND: 404 };
const OFFER = {
  OK: 0, NO_USER: -1, GAME_NOT_IN_PROGRESS: -2, USER_NOT_PLAYING: -4, ANOTHER_OFFER_STILL_PENDING: -5,
};
const REPLY = { OK: 0, NO_USER: -1, GAME_NOT_IN_PROGRESS: -2, NO_APPLICABLE_DRAW_OFFER: -4, REPLYING_OWN_OFFER: -5 };

const COUNTRIES = [
  { id: 1, name: 'Austria', iso2: 'AT' }, { id: 2, name: 'Brazil', iso2: 'BR' },
  { id: 3, name: 'Germany', iso2: 'DE' }, { id: 4, name: 'India', iso2: 'IN' },
  { id: 5, name: 'Norway', iso2: 'NO' }, { id: 6, name: 'United States', iso2: 'US' },
];

// The other player of a game (a seat's user id), or -1.
function opponentOf(game, userId) {
  const other = game.white === userId ? game.black : game.white;
  return other === null || other === undefined ? -1 : other;
}

const ENDED = (state) => state !== games.STATES.AWAITING_JOIN && state !== games.STATES.IN_PROGRESS;

// The draw operations of one game, shared with the gaming-server routes of version 7.
function offerDraw(game, userId) {
  if (userId === null) return OFFER.NO_USER;
  if (!games.isPlayer(game, userId)) return OFFER.USER_NOT_PLAYING;
  if (game.state !== games.STATES.IN_PROGRESS) return OFFER.GAME_NOT_IN_PROGRESS;
  const d = game.latestDrawOffer;
  if (d && d.accepted === null) return OFFER.ANOTHER_OFFER_STILL_PENDING;
  const u = game.users.get(userId) || {};
  const color = games.colorOf(game, userId);
  game.latestDrawOffer = {
    offeredBy: { userId, color, displayName: u.displayName || null },
    timeOfferWasMadeMS: Date.now(),
    offeredInPly: game.moves.length,
    accepted: null,
    requestId: require('crypto').randomUUID(),
  };
  room.emitToRoom(game.gameUUID, 'game:drawOffered', {
    gameUUID: game.gameUUID, offeredBy: { userId, color }, targetUserId: opponentOf(game, userId),
    requestId: game.latestDrawOffer.requestId,
  });
  return OFFER.OK;
}

function replyDraw(game, userId, accepted) {
  if (userId === null) return REPLY.NO_USER;
  if (game.state !== games.STATES.IN_PROGRESS) return REPLY.GAME_NOT_IN_PROGRESS;
  const d = game.latestDrawOffer;
  if (!d || d.accepted !== null || !games.isPlayer(game, userId)) return REPLY.NO_APPLICABLE_DRAW_OFFER;
  if (d.offeredBy.userId === userId) return REPLY.REPLYING_OWN_OFFER;
  d.accepted = accepted;
  if (accepted) {
    game.state = games.colorOf(game, d.offeredBy.userId) === 'white'
      ? games.STATES.DRAW_OFFERED_BY_WHITE : games.STATES.DRAW_OFFERED_BY_BLACK;
  }
  room.emitToRoom(game.gameUUID, 'game:drawOfferReplied', {
    gameUUID: game.gameUUID, accepted, repliedBy: { userId, color: games.colorOf(game, userId) },
    targetUserId: d.offeredBy.userId,
  });
  if (accepted) room.emitToRoom(game.gameUUID, 'game:ended', { gameData: room.docOf(game) });
  return REPLY.OK;
}

function resign(game, userId) {
  const color = games.colorOf(game, userId);
  if (!color || game.state !== games.STATES.IN_PROGRESS) return false;
  game.state = color === 'white' ? games.STATES.WHITE_RESIGN : games.STATES.BLACK_RESIGN;
  return true;
}

function router() {
  const r = express.Router();

  // The caller and the game of a /v5/game/:uuid/... request; answers the refusal itself.
  function gameAndUser(req, res, notFoundCode) {
    const game = games.store.games.get(req.restParams.uuid);
    if (!game) { rest.refuse(res, notFoundCode); return null; }
    return { game, user: games.userOfRequest(req) };
  }

  rest.route(r, 'post', 'v5/game/:uuid/rematch/offer', (req, res) => {
    const c = gameAndUser(req, res, REMATCH.NOT_FOUND);
    if (!c) return;
    if (!c.user || !games.isPlayer(c.game, c.user.id)) return rest.refuse(res, REMATCH.ACCESS_DENIED);
    if (!ENDED(c.game.state)) return rest.refuse(res, REMATCH.GENERAL_ERROR);
    if (c.game.rematchOffer) return rest.refuse(res, REMATCH.REMATCH_ALREADY_OFFERED);
    c.game.rematchOffer = { by: c.user.id, requestId: require('crypto').randomUUID() };
    res.json({ success: true, code: REMATCH.OK });
    room.emitToRoom(c.game.gameUUID, 'game:rematchOffered', {
      parentGameUUID: c.game.gameUUID, rematchGameUUID: '',
      offeredBy: { userId: c.user.id, color: games.colorOf(c.game, c.user.id) },
      targetUserId: opponentOf(c.game, c.user.id), requestId: c.game.rematchOffer.requestId,
    });
  });

  function rematchReply(req, res, accept) {
    const c = gameAndUser(req, res, REMATCH_REPLY.NOT_FOUND);
    if (!c) return;
    if (!c.user) return rest.refuse(res, REMATCH_REPLY.ACCESS_DENIED);
    if (!games.isPlayer(c.game, c.user.id)) return rest.refuse(res, REMATCH_REPLY.NOT_A_PLAYER);
    const offer = c.game.rematchOffer;
    if (!offer || offer.answered || offer.by === c.user.id) return rest.refuse(res, REMATCH_REPLY.REMATCH_OFFER_EXPIRED);
    offer.answered = true;
    const replied = (rematchGameUUID, declineReason) => room.emitToRoom(c.game.gameUUID, 'game:rematchOfferReplied', {
      parentGameUUID: c.game.gameUUID, rematchGameUUID, accepted: accept, declineReason,
      repliedBy: { userId: c.user.id, color: games.colorOf(c.game, c.user.id) }, targetUserId: offer.by,
    });
    if (!accept) {
      const reason = rest.form(req).fields.reason || null;
      c.game.rematchDeclines.push({ userId: c.user.id, reason });
      res.json({ success: true, code: REMATCH_REPLY.OK });
      return replied('', reason || '');
    }
    // The new game swaps the colours.
    const old = c.game;
    const host = old.users.get(offer.by);
    const next = games.createGame(host, {
      isPublic: old.isPublic, white: old.initialTimerSeconds.white, black: old.initialTimerSeconds.black,
      hostColor: games.colorOf(old, offer.by) === 'white' ? 'black' : 'white',
    });
    next.users.set(c.user.id, c.user);
    games.seatPlayers(next, c.user.id);
    res.json({ success: true, code: REMATCH_REPLY.OK, rematchGameUUID: next.gameUUID });
    replied(next.gameUUID, '');
  }
  rest.route(r, 'put', 'v5/game/:uuid/rematch/accept', (req, res) => rematchReply(req, res, true));
  rest.route(r, 'put', 'v5/game/:uuid/rematch/decline', (req, res) => rematchReply(req, res, false));

  rest.route(r, 'delete', 'v5/game/:uuid/host', (req, res) => {
    const c = gameAndUser(req, res, 404);
    if (!c) return;
    if (!c.user || c.user.id !== c.game.hostUserId) return rest.refuse(res, 403);
    if (c.game.state !== games.STATES.AWAITING_JOIN) return rest.refuse(res, 'GAME_STARTED');
    c.game.state = games.STATES.BROKEN;
    res.json({ success: true });
  });

  rest.route(r, 'post', 'v5/get-puzzles', async (req, res) => {
    const body = rest.json(req);
    const level = body && Number.isInteger(body.selectedLevel) ? body.selectedLevel : null;
    if (level === null) return rest.refuse(res, 404);
    const list = await puzzles.forLevel(level);
    if (list === null) return rest.refuse(res, 404);
    res.json({ success: true, code: 200, puzzles: list });
  });

  rest.route(r, 'post', 'v5/puzzle/:id/solved', (req, res) => {
    if (!/^\d+$/.test(req.restParams.id) || !puzzles.exists(Number(req.restParams.id))) return rest.refuse(res, 404);
    if (!games.userOfRequest(req)) return rest.refuse(res, 401);
    puzzles.markSolved(Number(req.restParams.id));
    res.json({ success: true, code: 200 });
  });

  rest.route(r, 'put', 'v5/game/:uuid/resign', (req, res) => {
    const c = gameAndUser(req, res, 404);
    if (!c) return;
    if (!c.user || !resign(c.game, c.user.id)) return rest.refuse(res, 'NOT_PLAYING');
    res.json({ success: true });
  });

  rest.route(r, 'get', 'v5/game/:uuid/state', (req, res) => {
    const c = gameAndUser(req, res, 404);
    if (!c) return;
    res.json({ success: true, ...games.publicDoc(c.game) });
  });

  rest.route(r, 'put', 'v5/game/:uuid/draw/offer', (req, res) => {
    const c = gameAndUser(req, res, OFFER.GAME_NOT_IN_PROGRESS);
    if (!c) return;
    const code = offerDraw(c.game, c.user ? c.user.id : null);
    res.json({ success: code === OFFER.OK, code });
  });

  rest.route(r, 'put', 'v5/game/:uuid/draw/reply', (req, res) => {
    const c = gameAndUser(req, res, REPLY.GAME_NOT_IN_PROGRESS);
    if (!c) return;
    const accepted = rest.form(req).fields.accepted;
    if (accepted !== '1' && accepted !== '0') return rest.refuse(res, 'BAD_REQUEST');
    const code = replyDraw(c.game, c.user ? c.user.id : null, accepted === '1');
    res.json({ success: code === REPLY.OK, code });
  });

  rest.route(r, 'get', 'v5/leaderboard', (req, res) => res.json(leaderboard.page(req, null)));
  rest.route(r, 'get', 'v5/leaderboard/:cc', (req, res) => res.json(leaderboard.page(req, req.restParams.cc)));

  rest.route(r, 'get', 'countries', (req, res) => res.json({ success: true, countries: COUNTRIES }));

  return r;
}

module.exports = { router, offerDraw, replyDraw, resign, COUNTRIES };
