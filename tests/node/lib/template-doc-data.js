// A new project made from one of the built-in templates and priced for one city, and its
// `DocData` snapshot as the document centre would take it.
import { IDBFactory } from 'fake-indexeddb'
import { DB } from '../../../ui/legacy/ahsp-db.js'
import { S, replaceState, setDB, seed, hooks } from '../../../ui/legacy/core/state.js'
import { initDB } from '../../../ui/legacy/core/db-merge.js'
import { persistInit } from '../../../ui/legacy/persist/env.js'
import { installAuto, applyAuto } from '../../../ui/legacy/price/auto.js'
import { installCost } from '../../../ui/legacy/cost/install.js'
import { makeProjects } from '../../../ui/legacy/page/projects.js'
import { docData } from '../../../ui/legacy/api/doc-data.js'
import { fakeStorage } from './fake-storage.js'

let ready = false

// Leaves the estimator's state `S` holding the priced project.
export async function templateProject(key, set = {}) {
  if (!ready) {
    setDB(DB)
    installAuto()
    installCost()
    hooks.save = () => {}
    ready = true
  }
  replaceState(seed())
  initDB()
  persistInit({ ls: fakeStorage(), idb: new IDBFactory(), toast() {}, audit() {} })
  const projects = makeProjects({
    render() {},
    save() {},
    go() {},
    toast() {},
    ask: async () => false,
    desk: () => false,
    openAuto() {},
  })
  if (!(await projects.newProj(key))) throw new Error('template ' + key + ' not made')
  S.set.loc = 'Kota Surabaya'
  Object.assign(S.set, set)
  applyAuto(true)
}

export async function templateDocData(key, set = {}) {
  await templateProject(key, set)
  return docData()
}
