// In-memory state of the test server: what it received and what it has been told to answer.
'use strict';

const state = {
  requests: [],        // REST requests as received
  replies: [],         // scripted REST replies, first match wins
  connections: [],     // Socket.IO connection attempts with their auth object
  emits: [],           // events received from clients
  socketConfig: {
    refuseTokens: [],  // namespace connects with one of these authToken values are refused
    acks: {},          // event name -> { reply, delayMs, silent }
  },
};

function recordRequest(req, res, next) {
  const headers = [];
  for (let i = 0; i < req.rawHeaders.length; i += 2) {
    headers.push([req.rawHeaders[i], req.rawHeaders[i + 1]]);
  }
  state.requests.push({
    method: req.method,
    url: req.originalUrl,
    headers,
    body: Buffer.isBuffer(req.body) ? req.body.toString('utf8') : '',
  });
  next();
}

// Modules with state of their own clear it with the rest on /_control/reset.
const resetHandlers = [];
function onReset(fn) { resetHandlers.push(fn); }

// Routes see the path with repeated slashes collapsed ("/api//profile/x" is "/api/profile/x");
// the records keep the URL as it arrived.
function collapseSlashes(req, res, next) {
  const q = req.url.indexOf('?');
  const path = q < 0 ? req.url : req.url.slice(0, q);
  const collapsed = path.replace(/\/{2,}/g, '/');
  if (collapsed !== path) req.url = collapsed + (q < 0 ? '' : req.url.slice(q));
  next();
}

function reset() {
  state.requests.length = 0;
  state.replies.length = 0;
  state.connections.length = 0;
  state.emits.length = 0;
  state.socketConfig.refuseTokens = [];
  state.socketConfig.acks = {};
  for (const fn of resetHandlers) fn();
}

module.exports = { state, recordRequest, reset, onReset, collapseSlashes };
