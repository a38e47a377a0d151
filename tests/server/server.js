#!/usr/bin/env node
// Local game server for the integration tests: REST and Socket.IO over plain HTTP or HTTPS on
// 127.0.0.1. Prints "PORT <n>" once listening (port 0 picks a free one). Test equipment only.
'use strict';

const fs = require('fs');
const http = require('http');
const https = require('https');
const express = require('express');
const { Server } = require('socket.io');

const state = require('./lib/state');
const control = require('./lib/control');
const scripted = require('./routes/scripted');
const echo = require('./routes/echo');
const sockets = require('./sockets');

const routeModules = fs.readdirSync(`${__dirname}/routes`)
  .filter((f) => f.endsWith('.js') && f !== 'scripted.js' && f !== 'echo.js')
  .sort()
  .map((f) => require(`./routes/${f}`));

function parseArgs(argv) {
  const opts = {
    port: 0,
    cert: null,
    key: null,
    socketPath: '/api/v6/',
    pingInterval: 25000,
    pingTimeout: 20000,
  };
  for (let i = 2; i < argv.length; i++) {
    const next = () => argv[++i];
    switch (argv[i]) {
      case '--port': opts.port = parseInt(next(), 10); break;
      case '--cert': opts.cert = next(); break;
      case '--key': opts.key = next(); break;
      case '--socket-path': opts.socketPath = next(); break;
      case '--ping-interval': opts.pingInterval = parseInt(next(), 10); break;
      case '--ping-timeout': opts.pingTimeout = parseInt(next(), 10); break;
      case '--analysis-depth': opts.analysisDepth = parseInt(next(), 10); break;
      default:
        console.error(`unknown argument ${argv[i]}`);
        process.exit(2);
    }
  }
  return opts;
}

const opts = parseArgs(process.argv);
if (opts.analysisDepth) require('./lib/analysis').setDepth(opts.analysisDepth);
const tls = opts.cert && opts.key
  ? { cert: fs.readFileSync(opts.cert), key: fs.readFileSync(opts.key) }
  : null;

function makeApp(lifecycle) {
  const app = express();
  app.disable('x-powered-by');
  app.disable('etag');
  app.use('/_control', express.json({ limit: '1mb' }), control.router(lifecycle));
  // Everything else is recorded exactly as it arrived, whatever its content type.
  app.use(express.raw({ type: () => true, limit: '10mb' }));
  app.use(state.recordRequest);
  app.use(state.collapseSlashes);
  app.use(scripted.router());
  app.use(echo.router());
  // Every other module in routes/ serves one concern of the game server's API.
  for (const mod of routeModules) app.use(mod.router());
  app.use((req, res) => res.status(404).json({ success: false, code: 'NOT_FOUND' }));
  return app;
}

let current = null;  // { httpServer, io }
let port = opts.port;

function listen(onListening) {
  const lifecycle = { restart };
  const app = makeApp(lifecycle);
  const httpServer = tls ? https.createServer(tls, app) : http.createServer(app);
  const io = new Server(httpServer, {
    path: opts.socketPath,
    transports: ['websocket'],
    pingInterval: opts.pingInterval,
    pingTimeout: opts.pingTimeout,
    serveClient: false,
  });
  sockets.attach(io);
  current = { httpServer, io };
  httpServer.listen(port, '127.0.0.1', () => {
    port = httpServer.address().port;
    onListening();
  });
}

// Closes every connection and the listener, then listens again on the same port after delayMs.
function restart(delayMs) {
  const old = current;
  current = null;
  old.io.close();
  old.httpServer.closeAllConnections();
  setTimeout(() => listen(() => console.log(`RESTARTED ${port}`)), delayMs);
}

listen(() => console.log(`PORT ${port}`));

process.on('SIGTERM', () => process.exit(0));
process.on('SIGINT', () => process.exit(0));
// The test that started us is gone when our stdin closes.
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
