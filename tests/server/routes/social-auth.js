// Browser sign-in beside the API folder (/auth/...): the Google and Facebook pages that the app
// opens with a one-time "t", and the app's check whether that sign-in has been completed.
'use strict';

const express = require('express');
const A = require('../lib/accounts');

const { db } = A;

function escapeHtml(s) {
  return String(s).replace(/[&<>"']/g, (c) => ({ '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' }[c]));
}

function formFields(req) {
  const text = Buffer.isBuffer(req.body) ? req.body.toString('utf8') : '';
  const out = {};
  for (const [k, v] of new URLSearchParams(text)) if (!(k in out)) out[k] = v;
  return out;
}

function router() {
  const r = express.Router();

  // The provider's page: it remembers "t" and lets a person finish the sign-in by e-mail.
  for (const provider of ['google', 'facebook']) {
    r.get(`/auth/${provider}-inapp`, (req, res) => {
      const t = typeof req.query.t === 'string' ? req.query.t : '';
      if (!t) return res.status(400).type('text/plain').send('missing t');
      if (!db.social.has(t)) db.social.set(t, { userId: null, provider, signup: req.query.signup === '1' });
      res.type('text/html').send(`<!doctype html><title>Sign in with ${provider}</title>
<form method="post" action="/auth/${provider}-inapp/done"><input type="hidden" name="t" value="${escapeHtml(t)}">
<label>E-mail <input name="email" type="email"></label><button>Sign in</button></form>`);
    });
    r.post(`/auth/${provider}-inapp/done`, (req, res) => {
      const f = formFields(req);
      const s = db.social.get(f.t);
      if (!s || typeof f.email !== 'string' || f.email === '') return res.status(400).type('text/plain').send('bad request');
      let user = A.findByEmail(f.email);
      if (!user) user = A.createUser({ email: f.email, confirmed: true });
      s.userId = user.id;
      res.type('text/html').send('<!doctype html><title>Signed in</title><p>You can go back to the app.</p>');
    });
  }

  r.post('/auth/social-inapp/verify', (req, res) => {
    const f = formFields(req);
    const s = typeof f.t === 'string' ? db.social.get(f.t) : undefined;
    if (!s || s.userId === null || s.userId === undefined) return res.json({ success: false });
    const user = db.users.get(s.userId);
    db.social.delete(f.t);
    if (!user || user.deleted) return res.json({ success: false });
    res.json({ success: true, token: A.issueToken(user) });
  });

  return r;
}

module.exports = { router };
