// Addresses of the tutorial videos, fixed at build time. The feed may later name a
// playlist, a full-length video and per-chapter videos; this build ships none of them.

export const VTCFG = {
  kanal: 'https://www.youtube.com/@taksorajalantara',
  playlist: '',
  feed: 'https://www.taksora.id/video/tutorial.json',
  lengkap: { yt: '', bab: {} },
  video: {},
  baru: [],
}

export const SITE = 'https://www.youtube.com'
export const THUMB = id => 'https://i.ytimg.com/vi/' + id + '/mqdefault.jpg'
