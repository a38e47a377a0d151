// Accounts of the test server, in memory: users with scrypt password hashes, expiring random
// tokens, friends and friend requests, invitations, pending notifications, saved games and the
// game history, one-time values of browser and QR-code sign-ins, issued Google tokens, avatars.
'use strict';

const crypto = require('crypto');
const zlib = require('zlib');
const { onReset } = require('./state');

const SIGNIN = {
  OK: 0, NO_SUCH_USER: 1000, USER_NOT_CONFIRMED: 1001, DB_TEMPORARY_DOWN: 1002, BAD_REQUEST: 1003,
  NETWORK_ERROR: 1004, INVALID_TOKEN: 2000, TOKEN_EXPIRED: 2001, EMAIL_PASSWORD_FAILED: 3000,
};
const QR = { OK: 0, BAD_REQUEST: 400, CODE_EXPIRED: 1000, CODE_ALREADY_LINKED: 2000, UNKNOWN: 4000 };

const TOKEN_TTL_MS = 24 * 3600 * 1000;

const db = {};
function clear() {
  db.nextId = 1;
  db.users = new Map();          // id -> user
  db.tokens = new Map();         // token -> { userId, expiresAt }
  db.loginCodes = new Map();     // code -> userId (one use)
  db.googleTokens = new Map();   // idToken -> { email, displayName }
  db.social = new Map();         // "t" -> { userId: null | id, signup }
  db.qr = new Map();             // nonce -> { state: 'pending'|'confirmed'|'expired'|'linked', userId }
  db.friends = new Map();        // id -> Set of ids
  db.friendRequests = [];        // { from, to }
  db.invitations = [];           // { from, to, gameCode1, gameCode2 }
  db.declinedInvitations = [];   // { userId, gameCode1, gameCode2, cntMinutesToMute }
  db.notifications = new Map();  // id -> [notification objects]
  db.savedGames = new Map();     // id -> [saved-game records, newest first]
  db.onlineGames = new Map();    // id -> [{ short, full }]
  db.pushTokens = [];            // uploads as received
  db.mails = [];                 // mails the server would send: { to, kind }
  db.uploads = [];               // avatar uploads: { userId, authorization, parts: [{ name, filename, contentType, size }] }
  db.apiPassword = null;         // when set, a guest is created only with it
}
clear();
onReset(clear);

function randomToken() { return crypto.randomBytes(24).toString('hex'); }

function hashPassword(password, salt) {
  return crypto.scryptSync(password, salt, 32).toString('hex');
}

function sameName(a, b) {
  return typeof a === 'string' && typeof b === 'string' && a.toLowerCase() === b.toLowerCase();
}

function findByEmail(email) {
  for (const u of db.users.values()) if (!u.deleted && sameName(u.email, email)) return u;
  return null;
}
function findByName(name) {
  for (const u of db.users.values()) if (!u.deleted && sameName(u.displayName, name)) return u;
  return null;
}
function findByEmailOrName(text) { return findByEmail(text) || findByName(text); }

function createUser(fields) {
  const id = db.nextId++;
  const user = {
    id,
    anonymous: false,
    confirmed: false,
    email: null,
    displayName: null,
    countryCode: null,
    preferredLocale: null,
    salt: null,
    hash: null,
    photoVersion: 0,
    pvpRandomRating: 1200,
    pvpRandomRatingIsProvisional: true,
    linkedRegisteredUserId: null,
    deleted: false,
    deletionRequested: false,
    lastOnline: Math.floor(Date.now() / 1000),
    ...fields,
  };
  db.users.set(id, user);
  return user;
}

function setPassword(user, password) {
  user.salt = crypto.randomBytes(16).toString('hex');
  user.hash = hashPassword(password, user.salt);
}

function checkPassword(user, password) {
  if (!user.hash || typeof password !== 'string') return false;
  const a = Buffer.from(hashPassword(password, user.salt), 'hex');
  return crypto.timingSafeEqual(a, Buffer.from(user.hash, 'hex'));
}

function issueToken(user) {
  const token = randomToken();
  db.tokens.set(token, { userId: user.id, expiresAt: Date.now() + TOKEN_TTL_MS });
  return token;
}

// { user } or { code } for a token as sent.
function resolveToken(token) {
  if (typeof token !== 'string' || token === '') return { code: SIGNIN.BAD_REQUEST };
  const t = db.tokens.get(token);
  if (!t) return { code: SIGNIN.INVALID_TOKEN };
  if (t.expiresAt <= Date.now()) return { code: SIGNIN.TOKEN_EXPIRED };
  const user = db.users.get(t.userId);
  if (!user || user.deleted) return { code: SIGNIN.NO_SUCH_USER };
  return { user };
}

// The account a request's "Authorization: Bearer <token>" names, or null.
function userOfRequest(req) {
  const h = req.get('authorization') || '';
  const m = /^Bearer (.+)$/.exec(h);
  if (!m) return null;
  const r = resolveToken(m[1]);
  return r.user || null;
}

function photoURL(req, user) {
  if (!user.photoVersion) return null;
  return `${req.protocol}://${req.get('host')}/avatars/${user.id}-${user.photoVersion}.png`;
}

// The user record of sign-in and profile replies.
function userRecord(req, user) {
  return {
    id: user.id,
    anonymous: user.anonymous,
    displayName: user.displayName,
    email: user.email,
    countryCode: user.countryCode,
    pvpRandomRating: user.pvpRandomRating,
    pvpRandomRatingIsProvisional: user.pvpRandomRatingIsProvisional,
    photoURL: photoURL(req, user),
    linkedRegisteredUserId: user.linkedRegisteredUserId,
    lastOnline: user.lastOnline,
  };
}

function friendsOf(id) {
  if (!db.friends.has(id)) db.friends.set(id, new Set());
  return db.friends.get(id);
}

function notify(userId, notification) {
  if (!db.notifications.has(userId)) db.notifications.set(userId, []);
  db.notifications.get(userId).push({ uuid: crypto.randomUUID(), ...notification });
}

function pendingNotifications(userId) { return (db.notifications.get(userId) || []).length; }

function takeNotifications(userId) {
  const list = db.notifications.get(userId) || [];
  db.notifications.set(userId, []);
  return list;
}

// ---- PNG images made here (avatars, QR codes) ----

const CRC_TABLE = (() => {
  const t = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    t[n] = c >>> 0;
  }
  return t;
})();
function crc32(buf) {
  let c = 0xffffffff;
  for (const b of buf) c = CRC_TABLE[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function chunk(type, data) {
  const len = Buffer.alloc(4);
  len.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(body));
  return Buffer.concat([len, body, crc]);
}
// A solid RGB picture of w x h pixels.
function makePng(w, h, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(w, 0);
  header.writeUInt32BE(h, 4);
  header[8] = 8; header[9] = 2; header[10] = 0; header[11] = 0; header[12] = 0;
  const row = Buffer.alloc(1 + w * 3);
  for (let x = 0; x < w; x++) { row[1 + 3 * x] = r; row[2 + 3 * x] = g; row[3 + 3 * x] = b; }
  const raw = Buffer.concat(Array.from({ length: h }, () => row));
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header), chunk('IDAT', zlib.deflateSync(raw)), chunk('IEND', Buffer.alloc(0)),
  ]);
}

module.exports = {
  SIGNIN, QR, db, randomToken, createUser, setPassword, checkPassword, issueToken, resolveToken,
  userOfRequest, userRecord, findByEmail, findByName, findByEmailOrName, friendsOf, notify,
  pendingNotifications, takeNotifications, makePng,
};
