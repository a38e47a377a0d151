// Control API for the tests: read the records, script replies, steer the sockets.
'use strict';

const express = require('express');
const { state, reset } = require('./state');
const sockets = require('../sockets');

// Modules of one concern (accounts, games, ...) add their own control calls here when they are
// loaded: fn(router) is called on the control router as it is made.
const extensions = [];
function register(fn) { extensions.push(fn); }

function router(lifecycle) {
  const r = express.Router();

  r.get('/requests', (req, res) => res.json(state.requests));
  r.get('/connections', (req, res) => res.json(state.connections));
  r.get('/emits', (req, res) => res.json(state.emits));
  r.post('/reset', (req, res) => { reset(); res.json({ ok: true }); });

  // { method?, path, status?, headers?, body?, delayMs?, times?, pass? }
  r.post('/reply', (req, res) => {
    state.replies.push({ status: 200, headers: {}, body: '', delayMs: 0, times: -1, ...req.body });
    res.json({ ok: true });
  });

  // { refuseTokens?: [..], acks?: { event: { reply, delayMs, silent } } }
  r.post('/socket-config', (req, res) => {
    if (req.body.refuseTokens) state.socketConfig.refuseTokens = req.body.refuseTokens;
    if (req.body.acks) Object.assign(state.socketConfig.acks, req.body.acks);
    res.json({ ok: true });
  });

  // { event, args: [..] }: emitted to every connected client.
  r.post('/emit', (req, res) => {
    res.json({ ok: true, sent: sockets.emitToAll(req.body.event, req.body.args || []) });
  });

  // Closes every client's transport, as a network failure would.
  r.post('/drop', (req, res) => res.json({ ok: true, dropped: sockets.dropAll() }));

  // The server stops sending anything (pings included) on the open connections.
  r.post('/stall', (req, res) => res.json({ ok: true, stalled: sockets.stallAll() }));

  // { delayMs }: answers, then closes everything and listens again on the same port.
  r.post('/restart', (req, res) => {
    const delayMs = Number(req.body.delayMs || 0);
    res.json({ ok: true });
    res.on('finish', () => setImmediate(() => lifecycle.restart(delayMs)));
  });

  for (const fn of extensions) fn(r);
  return r;
}

module.exports = { router, register };
