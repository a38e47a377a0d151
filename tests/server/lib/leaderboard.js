// The leaderboard over the accounts the tests seeded (the accounts module's when present, else
// a fixed list made here), best rating first, optionally one country's.
'use strict';

const games = require('./games');

const FALLBACK = [];
for (let i = 0; i < 45; i++) {
  FALLBACK.push({
    id: 500 + i,
    displayName: `Player ${i + 1}`,
    countryCode: ['DE', 'US', 'NO'][i % 3],
    pvpRandomRating: 2400 - i * 17,
    anonymous: false,
  });
}

function rankedUsers() {
  const accounts = games.accounts();
  let users = FALLBACK;
  if (accounts && accounts.db && accounts.db.users) {
    users = [...accounts.db.users.values()].filter((u) => !u.deleted && !u.anonymous);
  }
  return users.slice().sort((a, b) => (b.pvpRandomRating || 0) - (a.pvpRandomRating || 0) || a.id - b.id);
}

// { success, totalPages, currentPage, users }; pages count from 1.
function page(req, countryCode) {
  const size = Math.max(1, Math.min(100, parseInt(req.query.pageSize, 10) || 20));
  let users = rankedUsers();
  if (countryCode !== null) users = users.filter((u) => (u.countryCode || '').toUpperCase() === countryCode.toUpperCase());
  const totalPages = Math.max(1, Math.ceil(users.length / size));
  const current = Math.min(totalPages, Math.max(1, parseInt(req.query.page, 10) || 1));
  const rows = users.slice((current - 1) * size, current * size).map((u, i) => ({
    id: u.id,
    displayName: u.displayName || null,
    countryCode: u.countryCode || '',
    pvpRandomRating: u.pvpRandomRating || 0,
    pvpRandomRatingIsProvisional: !!u.pvpRandomRatingIsProvisional,
    rank: (current - 1) * size + i + 1,
    photoURL: null,
    // The avatar's file under the user-images path, as the accounts module serves it.
    photo: u.photoVersion ? `${u.id}-${u.photoVersion}.png` : null,
  }));
  return { success: true, totalPages, currentPage: current, users: rows };
}

module.exports = { page };
