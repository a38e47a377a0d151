// REST replies scripted by the tests through /_control/reply (binary bodies as bodyBase64). A
// reply with "pass" only holds the request for delayMs and then lets the real route answer it.
'use strict';

const express = require('express');
const { state } = require('../lib/state');

function matches(reply, req) {
  if (reply.times === 0) return false;
  if (reply.method && reply.method !== req.method) return false;
  return reply.path === req.path || reply.path === req.originalUrl;
}

function router() {
  const r = express.Router();
  r.use((req, res, next) => {
    const reply = state.replies.find((x) => matches(x, req));
    if (!reply) return next();
    if (reply.times > 0) reply.times--;
    if (reply.pass) {
      setTimeout(next, reply.delayMs);
      return;
    }
    setTimeout(() => {
      res.status(reply.status);
      for (const [k, v] of Object.entries(reply.headers)) res.set(k, v);
      if (reply.bodyBase64) {
        res.send(Buffer.from(reply.bodyBase64, 'base64'));
        return;
      }
      const body = typeof reply.body === 'string' ? reply.body : JSON.stringify(reply.body);
      res.send(body);
    }, reply.delayMs);
  });
  return r;
}

module.exports = { router };
