// The game semantics of the sockets: a connection's role comes from its token (an account's:
// the random queue; a per-game token: that game's room). The queue pairs accounts that asked for
// the same minutes; the room places moves that stockfish finds legal, relays chat until each
// line is acknowledged, and tells the room when a game starts. Test equipment only.
'use strict';

const games = require('../lib/games');
const { stockfish, position } = require('../lib/engines');
const { onReset } = require('../lib/state');

let io = null;
const queue = [];          // { socket, user, timerMinutes }
const chats = new Map();   // gameUUID -> { nextId, lines: [{ messageId, room, message, authorUserId, date, unacked:Set }] }
function clear() {
  queue.length = 0;
  chats.clear();
}
clear();
onReset(clear);

function accountOf(token) {
  const accounts = games.accounts();
  if (!accounts || !token) return null;
  return accounts.resolveToken(token).user || null;
}

// The role a connection's token gives it, or null for a token the server does not know.
function roleOf(socket) {
  const token = (socket.handshake.auth || {}).authToken;
  const gameToken = games.store.gameTokens.get(token);
  if (gameToken) return { room: gameToken.gameUUID, userId: gameToken.userId };
  const user = accountOf(token);
  if (user) return { user };
  return null;
}

function parse(text) {
  if (typeof text !== 'string') return null;
  try { return JSON.parse(text); } catch (e) { return null; }
}

function docOf(game) { return games.publicDoc(game); }

// Everyone in a game's room hears it (the REST routes of draws and rematches tell the room too).
function emitToRoom(uuid, event, payload) { if (io) io.to(`game:${uuid}`).emit(event, payload); }

// ---- queue ----

function queueJoin(socket, role, args, ack) {
  const params = parse(args[0]);
  if (!params) return ack({ success: false, code: 'BAD_PARAMS' });
  const minutes = Number(params.timerMinutes) || 10;
  if (Number.isInteger(params.appVersionCode) && params.appVersionCode > 0) role.user.appVersionCode = params.appVersionCode;
  for (let i = queue.length - 1; i >= 0; i--) if (queue[i].user.id === role.user.id) queue.splice(i, 1);
  const other = queue.findIndex((q) => q.timerMinutes === minutes && q.user.id !== role.user.id);
  ack({ success: true, code: '0' });
  if (other < 0) {
    queue.push({ socket, user: role.user, timerMinutes: minutes });
    return;
  }
  const [waiting] = queue.splice(other, 1);
  const game = games.createGame(waiting.user, { white: minutes * 60, black: minutes * 60, hostColor: 'random' });
  game.users.set(role.user.id, role.user);
  games.seatPlayers(game, role.user.id);
  const found = { userId1: waiting.user.id, userId2: role.user.id, gameUUID: game.gameUUID };
  waiting.socket.emit('randomGamesQueue:matchFound', found);
  socket.emit('randomGamesQueue:matchFound', found);
}

function queueLeave(socket, role, args, ack) {
  for (let i = queue.length - 1; i >= 0; i--) if (queue[i].socket === socket) queue.splice(i, 1);
  ack({ success: true, code: '0' });
}

// ---- room ----

function chatOf(uuid) {
  if (!chats.has(uuid)) chats.set(uuid, { nextId: 1, lines: [] });
  return chats.get(uuid);
}

function joinRoom(socket, role, args, ack) {
  const uuid = args[1];
  const game = typeof uuid === 'string' ? games.store.games.get(uuid) : null;
  if (!game || (role.room && role.room !== uuid)) return ack({ success: false, code: 5 });
  socket.join(`game:${uuid}`);
  ack({ success: true, code: 0 });
  // Lines this user has not acknowledged yet come again.
  const pending = chatOf(uuid).lines.filter((l) => l.unacked.has(role.userId));
  if (pending.length) socket.emit('chat:messagesPosted', { messages: pending.map(publicLine) });
}

function publicLine(l) {
  return { room: l.room, message: l.message, authorUserId: l.authorUserId, messageId: l.messageId, date: l.date };
}

// The placement, side and castling fields that must agree.
function sameCore(a, b) {
  const x = (a || '').split(' ');
  const y = (b || '').split(' ');
  return x.length >= 3 && y.length >= 3 && x[0] === y[0] && x[1] === y[1] && x[2] === y[2];
}

// One move of a game is checked at a time: a post repeated while the first is still being
// checked must see the position that the first one made.
const placing = new Map();  // gameUUID -> the tail of its chain of checks
function placeMove(socket, role, args, ack) {
  const move = parse(args[1]);
  const uuid = move && typeof move.gameUUID === 'string' ? move.gameUUID : '';
  const run = (placing.get(uuid) || Promise.resolve()).then(() => placeMoveNow(socket, role, move, ack));
  const tail = run.catch(() => {});
  placing.set(uuid, tail);
  tail.then(() => { if (placing.get(uuid) === tail) placing.delete(uuid); });
  return run;
}

async function placeMoveNow(socket, role, move, ack) {
  const game = move && games.store.games.get(move.gameUUID);
  if (!game || role.room !== move.gameUUID) return ack({ success: false, code: 5 });
  if (game.state !== games.STATES.IN_PROGRESS) return ack({ success: false, code: 1 });
  const color = games.colorOf(game, role.userId);
  if (!color) return ack({ success: false, code: 2 });
  const current = game.fen || game.initialFen;
  if (move.fenBeforeTheMove !== current && !sameCore(move.fenBeforeTheMove, current)) return ack({ success: false, code: 4 });
  const toMove = current.split(' ')[1] === 'w' ? 'white' : 'black';
  if (toMove !== color) return ack({ success: false, code: 3 });
  const promotion = move.promotion && move.promotion !== 'p' ? move.promotion.toLowerCase() : '';
  const uci = `${move.from}${move.to}${promotion}`;
  const lines = await stockfish.exchange([position(current, [uci]), 'd'], (l) => l.startsWith('Checkers:'));
  const fenLine = lines && lines.find((l) => l.startsWith('Fen: '));
  const after = fenLine ? fenLine.slice(5).trim() : null;
  if (!after || sameCore(after, current) || !sameCore(after, move.fenAfterTheMove)) return ack({ success: false, code: 3 });
  game.fen = move.fenAfterTheMove;
  game.moves.push(`${move.from}${move.to}${move.promotion || 'p'}`);
  game.moveTimes.push(0);
  ack({ success: true, code: 0 });
  const seconds = game.initialTimerSeconds;
  emitToRoom(game.gameUUID, 'game:movePlaced', {
    gameUUID: game.gameUUID, color, move: game.moves[game.moves.length - 1],
    fenBeforeTheMove: current, fenAfterTheMove: game.fen,
    whiteSecondsRemaining: seconds.white, blackSecondsRemaining: seconds.black,
  });
  if (move.isGameOver) {
    const checkers = lines.find((l) => l.startsWith('Checkers:')).slice(9).trim();
    game.state = checkers ? (color === 'white' ? 8 : 9) : 24;
    emitToRoom(game.gameUUID, 'game:ended', { gameData: docOf(game) });
  }
}

function postChat(socket, role, args, ack) {
  const post = parse(args[1]);
  const game = post && games.store.games.get(post.gameUUID);
  if (!game || role.room !== post.gameUUID || typeof post.message !== 'string') return ack({ success: false, code: 5 });
  const chat = chatOf(game.gameUUID);
  const others = [game.white, game.black, ...game.spectators].filter((id) => id !== null && id !== undefined);
  const line = {
    messageId: chat.nextId++, room: `game:${game.gameUUID}`, message: post.message.slice(0, 500),
    authorUserId: role.userId, date: Math.floor(Date.now() / 1000), unacked: new Set(others),
  };
  chat.lines.push(line);
  ack({ success: true, code: 0 });
  emitToRoom(game.gameUUID, 'chat:messagesPosted', { messages: [publicLine(line)] });
}

function ackChat(socket, role, args) {
  const acks = parse(args[1]);
  if (!acks || !Array.isArray(acks.messages) || !role.room) return;
  const chat = chatOf(role.room);
  for (const a of acks.messages) {
    const line = chat.lines.find((l) => l.messageId === a.messageId);
    if (line) line.unacked.delete(role.userId);
  }
}

const handlers = {
  'randomGamesQueue:join': (s, r, a, k) => (r.user ? queueJoin(s, r, a, k) : k({ success: false, code: 'NO_USER' })),
  'randomGamesQueue:ping': (s, r, a, k) => k({ success: !!r.user, code: r.user ? '0' : 'NO_USER' }),
  'randomGamesQueue:leave': (s, r, a, k) => queueLeave(s, r, a, k),
  'game:joinRoom': joinRoom,
  'game:placeMove': (s, r, a, k) => (r.room ? placeMove(s, r, a, k) : k({ success: false, code: 2 })),
  'chat:postMessage': (s, r, a, k) => (r.room ? postChat(s, r, a, k) : k({ success: false, code: 2 })),
};

// Handles an event of a connection whose token the server knows; false leaves it to the
// scripted behaviour.
function handle(socket, event, args, ack) {
  const role = roleOf(socket);
  if (!role) return false;
  if (event === 'ACK:chat:messagesPosted') {
    ackChat(socket, role, args);
    return !ack;
  }
  const handler = handlers[event];
  if (!handler || !ack) return false;
  Promise.resolve(handler(socket, role, args, ack)).catch(() => ack({ success: false, code: 6 }));
  return true;
}

// The room hears when the second player takes a seat, and when a spectator joins.
function attach(server) {
  io = server;
  if (games.joinGame.wrappedForRooms) return;
  const join = games.joinGame;
  games.joinGame = function joinGame(game, user) {
    const waiting = game.state === games.STATES.AWAITING_JOIN;
    const result = join(game, user);
    if (waiting && game.state === games.STATES.IN_PROGRESS) {
      setImmediate(() => emitToRoom(game.gameUUID, 'game:started', { gameData: docOf(game) }));
    }
    if (result.code === games.JOIN.JOINED_AS_SPECTATOR) {
      const spectator = docOf(game).spectators.find((s) => s.userId === user.id);
      setImmediate(() => emitToRoom(game.gameUUID, 'game:spectatorJoined', { gameUUID: game.gameUUID, user: spectator }));
    }
    return result;
  };
  games.joinGame.wrappedForRooms = true;
}

module.exports = { attach, handle, emitToRoom, docOf };
