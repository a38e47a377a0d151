// Pieces shared by the version-3, -5 and -7 REST routes: paths under the API prefix (the client
// joins endpoint and path as text, so "/api//v3/host" arrives as well as "/api/v3/host"), body
// parsing, the API password, and failures the tests switch on through the control API.
'use strict';

const control = require('./control');
const { onReset } = require('./state');

// Paths as 'v5/game/:uuid/state'; ':name' matches one segment, decoded.
function route(r, method, pattern, handler) {
  const names = [];
  const source = pattern.split('/').map((part) => {
    if (part.startsWith(':')) { names.push(part.slice(1)); return '([^/]+)'; }
    return part.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
  }).join('/');
  const re = new RegExp(`^/api/+${source}/?$`);
  r[method](re, (req, res, next) => {
    const params = {};
    names.forEach((n, i) => { params[n] = req.params[i]; });
    req.restParams = params;
    const failure = takeFailure(pattern);
    if (failure) {
      setTimeout(() => res.status(failure.status).type('text/plain').send(failure.body), failure.delayMs);
      return;
    }
    const fail = (e) => {
      if (!res.headersSent) res.status(500).json({ success: false, code: 'SERVER_ERROR', message: String(e && e.message) });
    };
    try {
      const result = handler(req, res, next);
      if (result && typeof result.catch === 'function') result.catch(fail);
    } catch (e) {
      fail(e);
    }
  });
}

function rawBody(req) {
  return Buffer.isBuffer(req.body) ? req.body.toString('utf8') : '';
}

function contentType(req) {
  return String(req.headers['content-type'] || '').split(';')[0].trim().toLowerCase();
}

// Form fields in their order, as [name, value] pairs, and as an object (first value wins).
function form(req) {
  if (contentType(req) !== 'application/x-www-form-urlencoded') return { pairs: [], fields: {} };
  const pairs = [...new URLSearchParams(rawBody(req))];
  const fields = {};
  for (const [k, v] of pairs) if (!(k in fields)) fields[k] = v;
  return { pairs, fields };
}

function json(req) {
  if (contentType(req) !== 'application/json') return null;
  try { return JSON.parse(rawBody(req)); } catch (e) { return null; }
}

function apiPassword() {
  return process.env.CHESSAPP_API_PASSWORD || 'q7m2x9k4ta';
}

function bearer(req) {
  const h = String(req.headers.authorization || '');
  return h.startsWith('Bearer ') ? h.slice(7) : null;
}

function refuse(res, code, status = 200) {
  res.status(status).json({ success: false, code });
}

// Route pattern -> [{ count, status, body, delayMs }]: the next requests to it fail.
const failures = new Map();

function takeFailure(pattern) {
  const list = failures.get(pattern);
  if (!list || list.length === 0) return null;
  const f = list[0];
  if (--f.count <= 0) list.shift();
  return f;
}

onReset(() => failures.clear());

// Control API: POST /_control/rest/fail { route: 'v3/report-problem', count, status?, body?, delayMs? }:
// the next count requests get that status and body instead (status 200 with a body scripts a reply
// the route would not give); count 0 forgets what is left for the route.
control.register((r) => {
  r.post('/rest/fail', (req, res) => {
    const b = req.body || {};
    if (!b.route) return res.status(400).json({ ok: false });
    if (b.count === 0) {
      failures.delete(b.route);
      return res.json({ ok: true });
    }
    const list = failures.get(b.route) || [];
    list.push({
      count: Number(b.count || 1),
      status: Number(b.status || 503),
      body: typeof b.body === 'string' ? b.body : '',
      delayMs: Number(b.delayMs || 0),
    });
    failures.set(b.route, list);
    res.json({ ok: true });
  });
});

module.exports = { route, rawBody, contentType, form, json, apiPassword, bearer, refuse };
