// Socket.IO side of the test server: namespace "/" with auth, acknowledgements and control hooks.
'use strict';

const { state } = require('../lib/state');
const game = require('./game');

let io = null;

function attach(server) {
  io = server;
  game.attach(server);
  io.use((socket, next) => {
    const auth = socket.handshake.auth || {};
    state.connections.push({ id: socket.id, auth, query: socket.handshake.query });
    if (state.socketConfig.refuseTokens.includes(auth.authToken)) {
      next(new Error('invalid authToken'));
      return;
    }
    next();
  });
  io.on('connection', (socket) => {
    socket.onAny((event, ...args) => {
      const ack = typeof args[args.length - 1] === 'function' ? args.pop() : null;
      state.emits.push({ id: socket.id, event, args });
      const cfg = state.socketConfig.acks[event] || {};
      // A scripted answer wins; otherwise a known token gets the game's own behaviour.
      if (!state.socketConfig.acks[event] && game.handle(socket, event, args, ack)) return;
      if (!ack) return;
      if (cfg.silent) return;
      const reply = cfg.reply !== undefined ? cfg.reply : { success: true, code: 0, echo: args };
      if (cfg.delayMs) setTimeout(() => ack(reply), cfg.delayMs);
      else ack(reply);
    });
  });
}

function emitToAll(event, args) {
  if (!io) return 0;
  io.emit(event, ...args);
  return io.of('/').sockets.size;
}

function dropAll() {
  if (!io) return 0;
  let n = 0;
  for (const socket of io.of('/').sockets.values()) {
    socket.conn.close();
    n++;
  }
  return n;
}

// Silences a connection completely: no pings, no packets, so only the client's ping time-out
// can notice.
function stallAll() {
  if (!io) return 0;
  let n = 0;
  for (const socket of io.of('/').sockets.values()) {
    const conn = socket.conn;
    clearTimeout(conn.pingIntervalTimer);
    clearTimeout(conn.pingTimeoutTimer);
    conn.pingIntervalTimer = null;
    conn.pingTimeoutTimer = null;
    conn.schedulePing = () => {};
    conn.resetPingTimeout = () => {};
    conn.sendPacket = () => {};
    n++;
  }
  return n;
}

module.exports = { attach, emitToAll, dropAll, stallAll };
