// The account paths under /api/profile/: guest accounts, sign-in (token, password, one-time code,
// Google token, QR code), sign-up, linking, deletion, push tokens, profile data, friends,
// invitations, pending notifications, saved games and the game history, the avatar upload;
// avatars under /avatars/.
// A refusal is a 200 reply with "success" false and a "code", "errors" or "errorCode".
'use strict';

const crypto = require('crypto');
const express = require('express');
const control = require('../lib/control');
const A = require('../lib/accounts');

const { SIGNIN, QR, db } = A;
const P = '/api/profile';

// The body as the client sent it: a form or JSON, by content type.
function fields(req) {
  const text = Buffer.isBuffer(req.body) ? req.body.toString('utf8') : '';
  const type = (req.get('content-type') || '').toLowerCase();
  if (type.startsWith('application/json')) {
    try { return JSON.parse(text); } catch (e) { return null; }
  }
  const out = {};
  for (const [k, v] of new URLSearchParams(text)) if (!(k in out)) out[k] = v;
  return out;
}

// The parts of a multipart/form-data body, or null when it is not one.
function multipartParts(req) {
  const m = /boundary=(?:"([^"]+)"|([^;]+))/i.exec(req.get('content-type') || '');
  if (!m || !Buffer.isBuffer(req.body)) return null;
  const boundary = Buffer.from(`--${m[1] || m[2]}`);
  const body = req.body;
  const parts = [];
  let at = body.indexOf(boundary);
  while (at !== -1) {
    const start = at + boundary.length;
    if (body.slice(start, start + 2).toString() === '--') break;
    const next = body.indexOf(boundary, start);
    if (next === -1) return null;
    const chunk = body.slice(start + 2, next - 2);  // the CRLF after the boundary and before the next
    const split = chunk.indexOf('\r\n\r\n');
    if (split === -1) return null;
    const head = chunk.slice(0, split).toString('utf8');
    const disposition = /content-disposition:[^\r\n]*/i.exec(head);
    const name = disposition && /\bname="([^"]*)"/.exec(disposition[0]);
    const filename = disposition && /\bfilename="([^"]*)"/.exec(disposition[0]);
    const type = /content-type:\s*([^\r\n]*)/i.exec(head);
    parts.push({ name: name ? name[1] : null, filename: filename ? filename[1] : null, contentType: type ? type[1].trim() : null, data: chunk.slice(split + 4) });
    at = next;
  }
  return parts;
}

function refuse(res, extra) { res.json({ success: false, ...extra }); }

// Signed-in account of the request, or a refusal sent and null.
function signedIn(req, res) {
  const user = A.userOfRequest(req);
  if (!user) refuse(res, { code: 'NOT_LOGGED_IN', errorCode: 'NOT_LOGGED_IN' });
  return user;
}
function registered(req, res) {
  const user = signedIn(req, res);
  if (user && user.anonymous) {
    refuse(res, { code: 'GUEST_NOT_ALLOWED', errorCode: 'GUEST_NOT_ALLOWED' });
    return null;
  }
  return user;
}

function signInReply(req, res, user, signedUp) {
  user.lastOnline = Math.floor(Date.now() / 1000);
  res.json({ success: true, code: SIGNIN.OK, token: A.issueToken(user), signedUp: !!signedUp, user: A.userRecord(req, user) });
}

function validationError(param, value, msg, location) {
  return { value, msg, param, location };
}

// Field errors of a display name (null when it may be used by `self`).
function displayNameError(name, self, location) {
  if (typeof name !== 'string' || name.trim().length < 3 || name.length > 20) {
    return validationError('displayName', name, 'The display name must be 3 to 20 characters long.', location);
  }
  const other = A.findByName(name);
  if (other && other !== self) return validationError('displayName', name, 'This display name is already taken.', location);
  return null;
}

function page(req, list) {
  const pageNo = Math.max(1, parseInt(req.query.page, 10) || 1);
  const size = Math.max(1, parseInt(req.query.pageSize, 10) || 10);
  return list.slice((pageNo - 1) * size, pageNo * size);
}

function router() {
  const r = express.Router();

  // Every reply to a signed-in account says how many notifications wait for it.
  r.use((req, res, next) => {
    const user = A.userOfRequest(req);
    if (user) res.set('cnt-unprocessed-notifications', String(A.pendingNotifications(user.id)));
    next();
  });

  r.get('/avatars/:file', (req, res) => {
    const m = /^(\d+)-(\d+)\.png$/.exec(req.params.file);
    const user = m && db.users.get(Number(m[1]));
    if (!user || String(user.photoVersion) !== m[2]) return res.status(404).end();
    // An uploaded picture is served as it came.
    if (user.photo) return res.type(user.photo.contentType || 'application/octet-stream').send(user.photo.data);
    const v = user.photoVersion;
    res.type('image/png').send(A.makePng(8, 8, [(user.id * 40) % 256, (v * 70) % 256, 128]));
  });

  // ---- sign-in, sign-up and linking ----

  r.post(`${P}/anonymous-user`, (req, res) => {
    const f = fields(req) || {};
    if (typeof f.pass !== 'string' || f.pass === '' || (db.apiPassword !== null && f.pass !== db.apiPassword)) {
      return refuse(res, { code: 'BAD_PASS' });
    }
    const user = A.createUser({ anonymous: true, confirmed: true });
    res.json({ success: true, token: A.issueToken(user) });
  });

  r.post(`${P}/signin`, (req, res) => {
    const f = fields(req) || {};
    if (typeof f.token === 'string') {
      const t = A.resolveToken(f.token);
      if (!t.user) return refuse(res, { code: t.code });
      t.user.lastOnline = Math.floor(Date.now() / 1000);
      // The token stays the account's; it is sent back as it came.
      return res.json({ success: true, code: SIGNIN.OK, token: f.token, signedUp: false, user: A.userRecord(req, t.user) });
    }
    if (typeof f.code === 'string') {
      const id = db.loginCodes.get(f.code);
      if (id === undefined) return refuse(res, { code: SIGNIN.INVALID_TOKEN });
      db.loginCodes.delete(f.code);
      const user = db.users.get(id);
      if (!user || user.deleted) return refuse(res, { code: SIGNIN.NO_SUCH_USER });
      return signInReply(req, res, user, false);
    }
    if (typeof f.email !== 'string' || typeof f.password !== 'string') return refuse(res, { code: SIGNIN.BAD_REQUEST });
    const user = A.findByEmail(f.email);
    if (!user || user.anonymous) return refuse(res, { code: SIGNIN.NO_SUCH_USER });
    if (!user.confirmed) return refuse(res, { code: SIGNIN.USER_NOT_CONFIRMED });
    if (!A.checkPassword(user, f.password)) return refuse(res, { code: SIGNIN.EMAIL_PASSWORD_FAILED });
    signInReply(req, res, user, false);
  });

  r.post(`${P}/signin/google`, (req, res) => {
    const f = fields(req) || {};
    const issued = typeof f.token === 'string' ? db.googleTokens.get(f.token) : undefined;
    if (!issued) return refuse(res, { code: SIGNIN.INVALID_TOKEN });
    db.googleTokens.delete(f.token);
    let user = A.findByEmail(issued.email);
    const signedUp = !user;
    if (!user) user = A.createUser({ email: issued.email, displayName: issued.displayName || null, confirmed: true });
    signInReply(req, res, user, signedUp);
  });

  r.post(`${P}/signin/qrcode/generate`, (req, res) => {
    const nonce = A.randomToken();
    db.qr.set(nonce, { state: 'pending', userId: null });
    const png = A.makePng(21, 21, [0, 0, 0]);
    res.json({ success: true, code: QR.OK, qrCode: `data:image/png;base64,${png.toString('base64')}`, qrCodeNonce: nonce });
  });

  r.post(`${P}/signin/qrcode/verify`, (req, res) => {
    const f = fields(req) || {};
    const q = typeof f.qrCodeNonce === 'string' ? db.qr.get(f.qrCodeNonce) : undefined;
    if (!q) return refuse(res, { code: QR.BAD_REQUEST });
    if (q.state === 'expired') return refuse(res, { code: QR.CODE_EXPIRED });
    if (q.state === 'linked') return refuse(res, { code: QR.CODE_ALREADY_LINKED });
    if (q.state === 'pending') return refuse(res, { code: QR.UNKNOWN });
    const user = db.users.get(q.userId);
    q.state = 'linked';
    res.json({ success: true, code: QR.OK, token: A.issueToken(user) });
  });

  r.post(`${P}/signup`, (req, res) => {
    const f = fields(req) || {};
    const errors = {};
    if (typeof f.email !== 'string' || !/^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(f.email)) {
      errors.email = validationError('email', f.email, 'Please enter a valid e-mail address.', 'body');
    } else if (A.findByEmail(f.email)) {
      errors.email = validationError('email', f.email, 'This e-mail address is already registered.', 'body');
    }
    const nameError = displayNameError(f.displayName, null, 'body');
    if (nameError) errors.displayName = nameError;
    if (Object.keys(errors).length) return refuse(res, { errors });
    A.createUser({ email: f.email, displayName: f.displayName, confirmed: false });
    db.mails.push({ to: f.email, kind: 'confirm-sign-up' });
    res.json({ success: true });
  });

  r.post(`${P}/reset-password/send-email`, (req, res) => {
    const f = fields(req) || {};
    const user = typeof f.email === 'string' ? A.findByEmail(f.email) : null;
    if (!user || user.anonymous) return refuse(res, { code: SIGNIN.NO_SUCH_USER });
    user.passwordResetRequested = true;
    db.mails.push({ to: user.email, kind: 'reset-password' });
    res.json({ success: true });
  });

  r.post(`${P}/link-guest-account`, (req, res) => {
    const user = registered(req, res);
    if (!user) return;
    const f = fields(req) || {};
    const t = A.resolveToken(f.guestUserToken);
    if (!t.user || !t.user.anonymous) return refuse(res, { code: 'NO_SUCH_GUEST' });
    if (t.user.linkedRegisteredUserId && t.user.linkedRegisteredUserId !== user.id) return refuse(res, { code: 'ALREADY_LINKED' });
    t.user.linkedRegisteredUserId = user.id;
    res.json({ success: true });
  });

  r.post(`${P}/delete-account`, (req, res) => {
    const user = registered(req, res);
    if (!user) return;
    // Deleted once the user follows the mailed confirmation link.
    user.deletionRequested = true;
    db.mails.push({ to: user.email, kind: 'confirm-deletion' });
    res.json({ success: true });
  });

  r.post(`${P}/push-notifications-token`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const f = fields(req) || {};
    if (typeof f.token !== 'string' || f.token === '') return refuse(res, { code: 'BAD_REQUEST' });
    db.pushTokens.push({ userId: user.id, platform: f.platform, token: f.token, notificationsEnabled: f.notificationsEnabled, appVersionCode: f.appVersionCode });
    res.json({ success: true });
  });

  r.get(`${P}/login-code`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    let code;
    do code = crypto.randomInt(100000, 1000000); while (db.loginCodes.has(String(code)));
    db.loginCodes.set(String(code), user.id);
    res.json({ success: true, loginCode: code });
  });

  // ---- profile ----

  r.get(`${P}/data`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    res.json({ success: true, user: A.userRecord(req, user) });
  });

  r.put(`${P}/data`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const f = fields(req);
    if (!f || typeof f !== 'object' || Array.isArray(f)) return refuse(res, { code: 'BAD_REQUEST' });
    const errors = {};
    if (f.displayName !== undefined) {
      const e = displayNameError(f.displayName, user, 'body');
      if (e) errors.displayName = e;
    }
    if (f.countryCode !== undefined && !(typeof f.countryCode === 'string' && /^[A-Za-z]{2}$/.test(f.countryCode))) {
      errors.countryCode = validationError('countryCode', f.countryCode, 'Unknown country.', 'body');
    }
    if (f.preferredLocale !== undefined && typeof f.preferredLocale !== 'string') {
      errors.preferredLocale = validationError('preferredLocale', f.preferredLocale, 'Unknown language.', 'body');
    }
    if (Object.keys(errors).length) return refuse(res, { errors });
    if (f.displayName !== undefined) user.displayName = f.displayName;
    if (f.countryCode !== undefined) user.countryCode = f.countryCode.toLowerCase();
    if (f.preferredLocale !== undefined) user.preferredLocale = f.preferredLocale;
    if (f.deletePhoto === true) user.photoVersion = 0;
    res.json({ success: true, user: A.userRecord(req, user) });
  });

  // A multipart form whose "file" part becomes the account's photo; every upload is recorded.
  r.post(`${P}/upload-avatar`, (req, res) => {
    const user = registered(req, res);
    if (!user) return;
    const parts = multipartParts(req);
    db.uploads.push({
      userId: user.id,
      authorization: req.get('authorization') || null,
      parts: parts ? parts.map((p) => ({ name: p.name, filename: p.filename, contentType: p.contentType, size: p.data.length })) : null,
    });
    const file = parts && parts.find((p) => p.name === 'file' && p.filename !== null);
    if (!file || file.data.length === 0) return refuse(res, { error: 'No picture was sent.' });
    user.photo = { data: file.data, contentType: file.contentType };
    user.photoVersion += 1;
    res.json({ success: true, user: A.userRecord(req, user) });
  });

  // ---- friends and invitations ----

  r.get(`${P}/friends`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const friends = [...A.friendsOf(user.id)].map((id) => db.users.get(id)).filter((u) => u && !u.deleted).map((u) => ({
      userId: u.id,
      userDisplayName: u.displayName,
      userCountryCode: u.countryCode,
      userPhotoURL: A.userRecord(req, u).photoURL,
      lastOnline: u.lastOnline,
    }));
    res.json({ success: true, friends });
  });

  r.delete(`${P}/friends/:name`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const other = A.findByName(req.params.name);
    if (!other || !A.friendsOf(user.id).has(other.id)) return refuse(res, { errorCode: 'NOT_FRIENDS' });
    A.friendsOf(user.id).delete(other.id);
    A.friendsOf(other.id).delete(user.id);
    res.json({ success: true });
  });

  r.post(`${P}/friend-requests/send`, (req, res) => {
    const user = registered(req, res);
    if (!user) return;
    const f = fields(req) || {};
    const other = typeof f.emailOrDisplayName === 'string' ? A.findByEmailOrName(f.emailOrDisplayName) : null;
    if (!other || other.anonymous) return refuse(res, { errorCode: 'USER_NOT_FOUND' });
    if (other.id === user.id) return refuse(res, { errorCode: 'CANNOT_ADD_YOURSELF' });
    if (A.friendsOf(user.id).has(other.id)) return refuse(res, { errorCode: 'ALREADY_FRIENDS' });
    if (db.friendRequests.some((x) => x.from === user.id && x.to === other.id)) return refuse(res, { errorCode: 'REQUEST_ALREADY_SENT' });
    db.friendRequests.push({ from: user.id, to: other.id });
    A.notify(other.id, { type: 'friend-request', senderDisplayName: user.displayName });
    res.json({ success: true });
  });

  function answerFriendRequest(accept) {
    return (req, res) => {
      const user = registered(req, res);
      if (!user) return;
      const f = fields(req) || {};
      const sender = typeof f.requestByDisplayName === 'string' ? A.findByName(f.requestByDisplayName) : null;
      const i = sender ? db.friendRequests.findIndex((x) => x.from === sender.id && x.to === user.id) : -1;
      if (i < 0) return refuse(res, { errorCode: 'NO_SUCH_REQUEST' });
      db.friendRequests.splice(i, 1);
      if (accept) {
        A.friendsOf(user.id).add(sender.id);
        A.friendsOf(sender.id).add(user.id);
      }
      res.json({ success: true });
    };
  }
  r.post(`${P}/friend-requests/accept`, answerFriendRequest(true));
  r.post(`${P}/friend-requests/decline`, answerFriendRequest(false));

  r.post(`${P}/invite-friend-game`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const f = fields(req) || {};
    const friendId = Number(f.friendUserId);
    if (!A.friendsOf(user.id).has(friendId)) return refuse(res, { errorCode: 'NOT_FRIENDS' });
    if (typeof f.gameCode1 !== 'string' || typeof f.gameCode2 !== 'string') return refuse(res, { errorCode: 'BAD_REQUEST' });
    const muted = db.declinedInvitations.some((d) => d.userId === friendId && d.from === user.id && d.mutedUntil > Date.now());
    if (muted) return refuse(res, { errorCode: 'INVITATIONS_MUTED' });
    db.invitations.push({ from: user.id, to: friendId, gameCode1: f.gameCode1, gameCode2: f.gameCode2 });
    A.notify(friendId, { type: 'game-invite', senderDisplayName: user.displayName, gameCode1: f.gameCode1, gameCode2: f.gameCode2, showMuteButton: 'true' });
    res.json({ success: true });
  });

  r.post(`${P}/decline-game-invitation`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const f = fields(req) || {};
    const minutes = parseInt(f.cntMinutesToMute, 10) || 0;
    const inv = db.invitations.find((x) => x.to === user.id && x.gameCode1 === f.gameCode1 && x.gameCode2 === f.gameCode2);
    if (!inv) return refuse(res, { errorCode: 'NO_SUCH_INVITATION' });
    db.declinedInvitations.push({ userId: user.id, from: inv.from, gameCode1: f.gameCode1, gameCode2: f.gameCode2, cntMinutesToMute: minutes, mutedUntil: Date.now() + minutes * 60000 });
    res.json({ success: true });
  });

  r.get(`${P}/unprocessed-notifications`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const notifications = A.takeNotifications(user.id);
    res.set('cnt-unprocessed-notifications', '0');
    res.json({ success: true, notifications });
  });

  // ---- saved games and history ----

  r.get(`${P}/saved-games`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const list = db.savedGames.get(user.id) || [];
    res.json({ success: true, totalRows: list.length, savedGames: page(req, list) });
  });

  r.post(`${P}/saved-games`, (req, res) => {
    const user = A.userOfRequest(req);
    if (!user) return res.json({ success: false, code: 401 });
    const g = fields(req);
    const intOrNull = (v) => v === null || Number.isInteger(v);
    const ok = g && typeof g === 'object' && !Array.isArray(g) && typeof g.gameUUID === 'string' && g.gameUUID !== '' &&
      typeof g.pgn === 'string' && typeof g.lastFEN === 'string' && typeof g.label === 'string' &&
      (g.userColor === null || (typeof g.userColor === 'string' && g.userColor.length === 1)) &&
      Array.isArray(g.moveTimes) && g.moveTimes.every(Number.isInteger) &&
      intOrNull(g.initialTimerSecondsWhite) && intOrNull(g.initialTimerSecondsBlack) && intOrNull(g.aiLevel) &&
      Number.isInteger(g.incrementTimerSeconds) && Number.isInteger(g.gameTypeId);
    if (!ok) return res.json({ success: false, code: 400 });
    const list = db.savedGames.get(user.id) || [];
    const record = {
      gameUUID: g.gameUUID, userId: user.id, label: g.label, lastFEN: g.lastFEN, pgn: g.pgn, aiLevel: g.aiLevel,
      gameTypeId: g.gameTypeId, userColor: g.userColor, moveTimes: g.moveTimes.join('|'),
      initialTimerSecondsWhite: g.initialTimerSecondsWhite, initialTimerSecondsBlack: g.initialTimerSecondsBlack,
      incrementTimerSeconds: g.incrementTimerSeconds, dateCreated: Math.floor(Date.now() / 1000),
    };
    db.savedGames.set(user.id, [record, ...list.filter((x) => x.gameUUID !== g.gameUUID)]);
    res.json({ success: true, code: 0 });
  });

  r.delete(`${P}/saved-games/:uuid`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const list = db.savedGames.get(user.id) || [];
    const rest = list.filter((x) => x.gameUUID !== req.params.uuid);
    if (rest.length === list.length) return refuse(res, { code: 'NOT_FOUND' });
    db.savedGames.set(user.id, rest);
    res.json({ success: true });
  });

  r.get(`${P}/my-games`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const list = db.onlineGames.get(user.id) || [];
    res.json({ success: true, totalRows: list.length, onlineGames: page(req, list).map((g) => g.short) });
  });

  r.get(`${P}/game/:uuid`, (req, res) => {
    const user = signedIn(req, res);
    if (!user) return;
    const g = (db.onlineGames.get(user.id) || []).find((x) => x.short.gameUUID === req.params.uuid);
    if (!g) return refuse(res, { code: 'NOT_FOUND' });
    res.json({ success: true, game: g.full });
  });

  return r;
}

// ---- control calls (/_control/accounts/...) ----

function userFrom(body) {
  if (body.userId !== undefined) return db.users.get(Number(body.userId)) || null;
  if (body.email !== undefined) return A.findByEmail(body.email);
  if (body.displayName !== undefined) return A.findByName(body.displayName);
  return null;
}

control.register((r) => {
  // A list of accounts, without their hashes.
  r.get('/accounts', (req, res) => {
    res.json([...db.users.values()].map(({ salt, hash, ...u }) => ({ ...u, hasPassword: !!hash })));
  });
  r.get('/accounts/push-tokens', (req, res) => res.json(db.pushTokens));
  r.get('/accounts/uploads', (req, res) => res.json(db.uploads));
  r.get('/accounts/mails', (req, res) => res.json(db.mails));
  r.get('/accounts/social', (req, res) => res.json([...db.social.entries()].map(([t, s]) => ({ t, ...s }))));
  r.get('/accounts/invitations', (req, res) => res.json({ invitations: db.invitations, declined: db.declinedInvitations, friendRequests: db.friendRequests }));

  // { apiPassword }
  r.post('/accounts/config', (req, res) => {
    if (req.body.apiPassword !== undefined) db.apiPassword = req.body.apiPassword;
    res.json({ ok: true });
  });

  // { email?, displayName?, password?, anonymous?, confirmed?, countryCode?, pvpRandomRating?,
  //   pvpRandomRatingIsProvisional?, photo? } -> { id, token }: a signed-in account.
  r.post('/accounts/seed', (req, res) => {
    const b = req.body;
    const user = A.createUser({
      email: b.email ?? null, displayName: b.displayName ?? null, anonymous: !!b.anonymous,
      confirmed: b.confirmed !== false, countryCode: b.countryCode ?? null,
    });
    if (b.password) A.setPassword(user, b.password);
    if (b.photo) user.photoVersion = 1;
    if (Number.isInteger(b.pvpRandomRating)) user.pvpRandomRating = b.pvpRandomRating;
    if (b.pvpRandomRatingIsProvisional !== undefined) user.pvpRandomRatingIsProvisional = !!b.pvpRandomRatingIsProvisional;
    res.json({ id: user.id, token: A.issueToken(user) });
  });

  // { email, password }: the mailed confirmation of a sign-up, with the chosen password.
  r.post('/accounts/confirm', (req, res) => {
    const user = A.findByEmail(req.body.email);
    if (!user) return res.status(404).json({ ok: false });
    user.confirmed = true;
    A.setPassword(user, req.body.password);
    res.json({ ok: true, id: user.id });
  });

  // { token } or { userId }: those tokens expire now.
  r.post('/accounts/expire-token', (req, res) => {
    let n = 0;
    for (const [token, t] of db.tokens) {
      if (token === req.body.token || t.userId === req.body.userId) { t.expiresAt = 0; n++; }
    }
    res.json({ ok: true, expired: n });
  });

  // { userId | email }: the account is gone (its tokens then answer NO_SUCH_USER).
  r.post('/accounts/delete', (req, res) => {
    const user = userFrom(req.body);
    if (!user) return res.status(404).json({ ok: false });
    user.deleted = true;
    res.json({ ok: true });
  });

  // { userId | email | displayName }: a new avatar address for the account.
  r.post('/accounts/photo', (req, res) => {
    const user = userFrom(req.body);
    if (!user) return res.status(404).json({ ok: false });
    user.photoVersion += 1;
    res.json({ ok: true, photoVersion: user.photoVersion });
  });

  // { email, displayName? } -> { idToken }: what the Google plug-in would hand the app.
  r.post('/accounts/google-token', (req, res) => {
    const idToken = `google-${A.randomToken()}`;
    db.googleTokens.set(idToken, { email: req.body.email, displayName: req.body.displayName });
    res.json({ idToken });
  });

  // { t, userId | email }: the browser sign-in of "t" is done.
  r.post('/accounts/social/confirm', (req, res) => {
    const user = userFrom(req.body);
    if (!user) return res.status(404).json({ ok: false });
    db.social.set(req.body.t, { ...(db.social.get(req.body.t) || {}), userId: user.id });
    res.json({ ok: true });
  });

  // { nonce, userId | email }: the QR code was scanned by a signed-in phone.
  r.post('/accounts/qr/confirm', (req, res) => {
    const q = db.qr.get(req.body.nonce);
    const user = userFrom(req.body);
    if (!q || !user) return res.status(404).json({ ok: false });
    q.state = 'confirmed';
    q.userId = user.id;
    res.json({ ok: true });
  });
  r.post('/accounts/qr/expire', (req, res) => {
    const q = db.qr.get(req.body.nonce);
    if (!q) return res.status(404).json({ ok: false });
    q.state = 'expired';
    res.json({ ok: true });
  });
  r.get('/accounts/qr', (req, res) => res.json([...db.qr.entries()].map(([nonce, q]) => ({ nonce, ...q }))));

  // { userId | email | displayName, notification }
  r.post('/accounts/notify', (req, res) => {
    const user = userFrom(req.body);
    if (!user) return res.status(404).json({ ok: false });
    A.notify(user.id, req.body.notification || {});
    res.json({ ok: true });
  });

  // { userId, savedGames: [records as the server lists them] }
  r.post('/accounts/saved-games', (req, res) => {
    db.savedGames.set(Number(req.body.userId), req.body.savedGames || []);
    res.json({ ok: true });
  });
  r.get('/accounts/saved-games/:userId', (req, res) => res.json(db.savedGames.get(Number(req.params.userId)) || []));

  // { userId, games: [{ short, full }] }: the user's game history.
  r.post('/accounts/online-games', (req, res) => {
    db.onlineGames.set(Number(req.body.userId), req.body.games || []);
    res.json({ ok: true });
  });

  // { a, b, lastOnline? }: two accounts become friends; b was last online then (unix seconds).
  // Friends list in the order they were added.
  r.post('/accounts/friends', (req, res) => {
    A.friendsOf(Number(req.body.a)).add(Number(req.body.b));
    A.friendsOf(Number(req.body.b)).add(Number(req.body.a));
    const other = db.users.get(Number(req.body.b));
    if (other && Number.isFinite(req.body.lastOnline)) other.lastOnline = req.body.lastOnline;
    res.json({ ok: true });
  });
});

module.exports = { router };
