// Form fields and how their values resolve: a stored value (even "") wins,
// else the field's default from the snapshot and the values resolved so far.
// No DOM here.

export const NOMOR = { k: 'nomor', l: 'Nomor dokumen', ph: 'terisi otomatis saat Terbitkan' }

export const COMMON = [
  { k: 'noKontrak', l: 'Nomor kontrak / SPK utama' },
  { k: 'tglKontrak', l: 'Tanggal kontrak', type: 'date' },
  { k: 'noSpmk', l: 'Nomor SPMK' },
  { k: 'tglSpmk', l: 'Tanggal SPMK / mulai kerja', type: 'date', def: D => D?.plan?.t0 || '' },
  {
    k: 'waktu',
    l: 'Waktu pelaksanaan (hari kalender)',
    type: 'num',
    def: D => (D?.plan?.kal ? String(D.plan.kal) : ''),
  },
  { k: 'pkNama', l: 'Pihak pertama: nama (PPK / pemilik)', def: D => D?.set?.client || '' },
  { k: 'pkJab', l: 'Pihak pertama: jabatan', def: () => 'Pemilik Pekerjaan' },
  { k: 'pkInst', l: 'Pihak pertama: instansi / alamat' },
  { k: 'pyNama', l: 'Pihak kedua: nama wakil penyedia', def: D => D?.set?.pj || '' },
  { k: 'pyJab', l: 'Pihak kedua: jabatan', def: D => D?.set?.jab || 'Direktur' },
  { k: 'pyPt', l: 'Pihak kedua: nama perusahaan', def: D => D?.set?.pembuat || '' },
  { k: 'pwNama', l: 'Pengawas: nama' },
  { k: 'pwJab', l: 'Pengawas: jabatan', def: () => 'Pengawas Lapangan' },
  { k: 'pwPt', l: 'Pengawas: konsultan / instansi' },
]

export const KOP = [
  { k: 'kopAlamat', l: 'Alamat perusahaan', ph: 'mis. Jl. Merdeka No. 10, Surabaya' },
  { k: 'kopKontak', l: 'Telepon / email', ph: 'mis. (031) 555-0123 · kantor@contoh.co.id' },
]

export const SHARED = '_'

const has = (o, k) => o != null && Object.hasOwn(o, k) && o[k] != null

function resolveInto(out, fields, stored, D) {
  for (const f of fields) {
    if (has(stored, f.k)) out[f.k] = String(stored[f.k])
    else {
      let v = ''
      if (typeof f.def === 'function')
        try {
          v = f.def(D, out) ?? ''
        } catch {
          v = ''
        }
      out[f.k] = String(v)
    }
  }
  return out
}

// Values of one document: the shared ones, then `nomor` and its own fields.
export function resolveFields(values, id, fields, D) {
  const shared = resolveInto({}, [...COMMON, ...KOP], values?.[SHARED], D)
  return resolveInto({ ...shared }, [NOMOR, ...(fields || [])], values?.[id], D)
}

// Stores the typed text; answers whether anything changed.
export function storeField(values, scope, key, text) {
  const own = values[scope] || (values[scope] = {})
  if (own[key] === text) return false
  own[key] = text
  return true
}
