// The in-memory game store that the REST routes and the game-room socket share: hosted games
// with six-digit codes, per-game tokens, server states, draw and rematch offers, and who the
// caller of a request is (the accounts' tokens when that module is present, else a guest per
// token). Test equipment: nothing is kept across restarts of the process.
'use strict';

const crypto = require('crypto');
const { onReset } = require('./state');

let accounts = null;
try { accounts = require('./accounts'); } catch (e) { accounts = null; }

// GAME_STATES_SERVER of the client.
const STATES = {
  NOT_MULTIPLAYER: 0, AWAITING_JOIN: 1, IN_PROGRESS: 2, FINISHED: 3, BROKEN: 4, PLAYER_LEFT: 5,
  BLACK_RESIGN: 6, WHITE_RESIGN: 7, DRAW_OFFERED_BY_WHITE: 26, DRAW_OFFERED_BY_BLACK: 27,
};
// RESPONSE_CODE_GAMEDATA_JOIN of the client.
const JOIN = {
  JOINED_AS_PLAYER: 0, JOINED_AS_SPECTATOR: 1, INVALID_GAME: 2, SPECTATORS_NOT_ALLOWED: 3, NO_USER: 4,
  TEMPORARY_FAILURE: 5, UNKNOWN: 6,
};
const START_FEN = 'rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1';

const store = {};
function clear() {
  store.games = new Map();        // gameUUID -> game
  store.codes = new Map();        // gameCode1 (text) -> gameUUID
  store.gameTokens = new Map();   // per-game token -> { gameUUID, userId }
  store.guests = new Map();       // bearer token -> guest user (without the accounts module)
  store.nextGuestId = 1000;
  store.gamingDomain = null;      // the join reply's gaming server; null: this server itself
}
clear();
onReset(clear);

function randomToken() { return crypto.randomBytes(24).toString('hex'); }

// The user a request's "Authorization: Bearer <account token>" names, or null.
function userOfRequest(req) {
  const user = accountOfRequest(req);
  // The app's version decides what its opponents may send it (promotion choice, draw offers).
  const version = Number(req.get('x-app-version-code'));
  if (user && Number.isInteger(version) && version > 0) user.appVersionCode = version;
  return user;
}

function accountOfRequest(req) {
  if (accounts) return accounts.userOfRequest(req);
  const m = /^Bearer (.+)$/.exec(req.get('authorization') || '');
  if (!m) return null;
  if (!store.guests.has(m[1])) {
    const id = store.nextGuestId++;
    store.guests.set(m[1], { id, anonymous: true, displayName: null, countryCode: '', pvpRandomRating: 1200 });
  }
  return store.guests.get(m[1]);
}

// The per-game token a gaming-server request carries: { game, userId } or null.
function gameTokenOfRequest(req, gameUUID) {
  const m = /^Bearer (.+)$/.exec(req.get('authorization') || '');
  if (!m) return null;
  const t = store.gameTokens.get(m[1]);
  if (!t || t.gameUUID !== gameUUID) return null;
  const game = store.games.get(gameUUID);
  return game ? { game, userId: t.userId } : null;
}

function newCode1() {
  for (;;) {
    const code = String(100000 + crypto.randomInt(900000));
    if (!store.codes.has(code)) return code;
  }
}

function createGame(host, options) {
  const game = {
    gameUUID: crypto.randomUUID(),
    gameCode1: newCode1(),
    gameCode2: 1000000000 + crypto.randomInt(1000000000),
    hostUserId: host.id,
    users: new Map([[host.id, host]]),
    deviceId: options.deviceId || 'N/A',
    isPublic: !!options.isPublic,
    hostColor: options.hostColor || 'random',
    initialTimerSeconds: { white: options.white || 0, black: options.black || 0 },
    incrementTimerSeconds: 0,
    isChess960: false,
    initialFen: START_FEN,
    allowSpectators: false,
    spectators: [],
    state: STATES.AWAITING_JOIN,
    white: null,
    black: null,
    moves: [],
    moveTimes: [],
    latestDrawOffer: null,
    rematchOffer: null,
    rematchDeclines: [],
  };
  store.games.set(game.gameUUID, game);
  store.codes.set(game.gameCode1, game.gameUUID);
  return game;
}

function findGame(uuidOrCode) {
  if (store.games.has(uuidOrCode)) return store.games.get(uuidOrCode);
  const uuid = store.codes.get(uuidOrCode);
  return uuid ? store.games.get(uuid) : null;
}

function findByCodes(code1, code2) {
  const game = findGame(String(code1));
  return game && String(game.gameCode2) === String(code2) ? game : null;
}

function isPlayer(game, userId) { return game.white === userId || game.black === userId; }
function colorOf(game, userId) {
  if (game.white === userId) return 'white';
  if (game.black === userId) return 'black';
  return null;
}

// The second player takes the seat the host's colour leaves; the game starts.
function seatPlayers(game, guestId) {
  let hostWhite = game.hostColor === 'white' ? true : game.hostColor === 'black' ? false : crypto.randomInt(2) === 0;
  game.white = hostWhite ? game.hostUserId : guestId;
  game.black = hostWhite ? guestId : game.hostUserId;
  game.state = STATES.IN_PROGRESS;
}

function issueGameToken(game, userId) {
  const token = randomToken();
  store.gameTokens.set(token, { gameUUID: game.gameUUID, userId });
  return token;
}

// { code, token? }: the join of a user, as the join route and the game-room socket see it.
function joinGame(game, user) {
  game.users.set(user.id, user);
  if (user.id === game.hostUserId || isPlayer(game, user.id)) {
    return { code: JOIN.JOINED_AS_PLAYER, token: issueGameToken(game, user.id) };
  }
  if (game.state === STATES.AWAITING_JOIN) {
    seatPlayers(game, user.id);
    return { code: JOIN.JOINED_AS_PLAYER, token: issueGameToken(game, user.id) };
  }
  if (!game.allowSpectators) return { code: JOIN.SPECTATORS_NOT_ALLOWED };
  if (!game.spectators.includes(user.id)) game.spectators.push(user.id);
  return { code: JOIN.JOINED_AS_SPECTATOR, token: issueGameToken(game, user.id) };
}

function userPublic(game, userId) {
  if (userId === null || userId === undefined) return null;
  const u = game.users.get(userId) || {};
  return {
    appVersionCode: u.appVersionCode || 0,
    platform: 0,
    userId,
    userCountryCode: u.countryCode || '',
    userDisplayName: u.displayName || null,
    userPhotoURL: '',
    userIsAnonymous: !!u.anonymous,
    pvpRandomRating: u.pvpRandomRating || 1200,
    pvpRandomRatingIsProvisional: false,
  };
}

// The game document (GameDataPublic of the client).
function publicDoc(game) {
  return {
    gameUUID: game.gameUUID,
    gameCode1: Number(game.gameCode1),
    gameCode2: game.gameCode2,
    gameState: { fen: game.fen || game.initialFen, state: game.state, moves: game.moves, moveTimes: game.moveTimes },
    chatEnabled: true,
    isPublic: game.isPublic,
    isChess960: game.isChess960 ? 'True' : 'False',
    initialFen: game.initialFen,
    initialTimerSeconds: game.initialTimerSeconds,
    secondsRemaining: { ...game.initialTimerSeconds },
    incrementTimerSeconds: game.incrementTimerSeconds,
    secondsBeforeDisconnect: { white: -1, black: -1 },
    pushNotifications: { white: userPublic(game, game.white), black: userPublic(game, game.black) },
    allowSpectators: game.allowSpectators,
    spectators: game.spectators.map((id) => userPublic(game, id)),
    latestDrawOffer: game.latestDrawOffer,
  };
}

function gamingDomain(req) {
  return store.gamingDomain !== null ? store.gamingDomain : `127.0.0.1:${req.socket.localPort}`;
}

module.exports = {
  STATES, JOIN, START_FEN, store, userOfRequest, gameTokenOfRequest, createGame, findGame, findByCodes,
  isPlayer, colorOf, seatPlayers, joinGame, issueGameToken, publicDoc, gamingDomain, accounts: () => accounts,
};
