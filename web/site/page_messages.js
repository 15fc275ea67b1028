// What the page says in words of its own, before the app can speak and when something fails:
// in the browser's language among the app's five (English otherwise), a short message that
// says what failed and what to do. A failure that stops the app fills the page; one that only
// takes the guitar's sound away shows a note at the foot of the page while the app runs silent
// (the app marks that on its stage as well).
'use strict';

const GnPage = (() => {
  const kWords = {
    en: {
      loading: 'Loading…',
      reload: 'Reload',
      failures: {
        code: ["The app's code (guitar-notes.wasm) could not be loaded.", 'Check the connection and reload the page.'],
        codeBroken: ["The app's code (guitar-notes.wasm) is damaged and cannot start.",
          'Reload the page; if it happens again, the site needs building again.'],
        fonts: ["The app's letters (its fonts) could not be loaded.", 'Check the connection and reload the page.'],
        list: ["The list of the site's files (site.json) could not be read.", 'Check the connection and reload the page.'],
        file: ['Guitar Notes cannot run from a file opened on this device.',
          'Serve the folder with a web server (bash scripts/web.sh) and open its http:// address.'],
        wasm: ['This browser cannot run Guitar Notes: it has no WebAssembly.',
          'Open the page in a current browser (Firefox, Chrome, Safari or Edge) with WebAssembly allowed.'],
        sound: ["The guitar's sound could not be loaded: the app runs silent.", 'Reload the page to try again.'],
        blocked: ['The browser does not let this page play sound: the app runs silent.',
          "Allow sound for this site in the browser's settings, then reload the page."],
      },
    },
    es: {
      loading: 'Cargando…',
      reload: 'Volver a cargar',
      failures: {
        code: ['No se ha podido cargar el código de la app (guitar-notes.wasm).',
          'Comprueba la conexión y vuelve a cargar la página.'],
        codeBroken: ['El código de la app (guitar-notes.wasm) está dañado y no puede arrancar.',
          'Vuelve a cargar la página; si vuelve a pasar, hay que compilar el sitio de nuevo.'],
        fonts: ['No se han podido cargar las letras de la app (sus fuentes).',
          'Comprueba la conexión y vuelve a cargar la página.'],
        list: ['No se ha podido leer la lista de archivos del sitio (site.json).',
          'Comprueba la conexión y vuelve a cargar la página.'],
        file: ['Guitar Notes no puede funcionar desde un archivo abierto en este dispositivo.',
          'Sirve la carpeta con un servidor web (bash scripts/web.sh) y abre su dirección http://.'],
        wasm: ['Este navegador no puede ejecutar Guitar Notes: no tiene WebAssembly.',
          'Abre la página en un navegador actual (Firefox, Chrome, Safari o Edge) con WebAssembly activado.'],
        sound: ['No se ha podido cargar el sonido de la guitarra: la app funciona sin sonido.',
          'Vuelve a cargar la página para intentarlo de nuevo.'],
        blocked: ['El navegador no deja que esta página suene: la app funciona sin sonido.',
          'Permite el sonido para este sitio en los ajustes del navegador y vuelve a cargar la página.'],
      },
    },
    it: {
      loading: 'Caricamento…',
      reload: 'Ricarica',
      failures: {
        code: ["Impossibile caricare il codice dell'app (guitar-notes.wasm).", 'Controlla la connessione e ricarica la pagina.'],
        codeBroken: ["Il codice dell'app (guitar-notes.wasm) è danneggiato e non può partire.",
          'Ricarica la pagina; se succede di nuovo, il sito va ricostruito.'],
        fonts: ["Impossibile caricare i caratteri dell'app (i suoi font).", 'Controlla la connessione e ricarica la pagina.'],
        list: ["Impossibile leggere l'elenco dei file del sito (site.json).", 'Controlla la connessione e ricarica la pagina.'],
        file: ['Guitar Notes non può funzionare da un file aperto su questo dispositivo.',
          'Servi la cartella con un server web (bash scripts/web.sh) e apri il suo indirizzo http://.'],
        wasm: ['Questo browser non può eseguire Guitar Notes: non ha WebAssembly.',
          'Apri la pagina in un browser aggiornato (Firefox, Chrome, Safari o Edge) con WebAssembly attivo.'],
        sound: ["Impossibile caricare il suono della chitarra: l'app funziona senza suono.", 'Ricarica la pagina per riprovare.'],
        blocked: ["Il browser non permette a questa pagina di suonare: l'app funziona senza suono.",
          "Consenti l'audio per questo sito nelle impostazioni del browser, poi ricarica la pagina."],
      },
    },
    fr: {
      loading: 'Chargement…',
      reload: 'Recharger',
      failures: {
        code: ["Le code de l'app (guitar-notes.wasm) n'a pas pu être chargé.", 'Vérifie la connexion et recharge la page.'],
        codeBroken: ["Le code de l'app (guitar-notes.wasm) est abîmé et ne peut pas démarrer.",
          'Recharge la page ; si cela se reproduit, le site doit être reconstruit.'],
        fonts: ["Les lettres de l'app (ses polices) n'ont pas pu être chargées.", 'Vérifie la connexion et recharge la page.'],
        list: ["La liste des fichiers du site (site.json) n'a pas pu être lue.", 'Vérifie la connexion et recharge la page.'],
        file: ['Guitar Notes ne peut pas fonctionner depuis un fichier ouvert sur cet appareil.',
          'Sers le dossier avec un serveur web (bash scripts/web.sh) et ouvre son adresse http://.'],
        wasm: ["Ce navigateur ne peut pas faire tourner Guitar Notes : il n'a pas WebAssembly.",
          'Ouvre la page dans un navigateur récent (Firefox, Chrome, Safari ou Edge) avec WebAssembly activé.'],
        sound: ["Le son de la guitare n'a pas pu être chargé : l'app fonctionne sans son.", 'Recharge la page pour réessayer.'],
        blocked: ["Le navigateur ne laisse pas cette page jouer du son : l'app fonctionne sans son.",
          'Autorise le son pour ce site dans les réglages du navigateur, puis recharge la page.'],
      },
    },
    pt: {
      loading: 'Carregando…',
      reload: 'Recarregar',
      failures: {
        code: ['Não foi possível carregar o código do app (guitar-notes.wasm).', 'Verifique a conexão e recarregue a página.'],
        codeBroken: ['O código do app (guitar-notes.wasm) está danificado e não pode iniciar.',
          'Recarregue a página; se acontecer de novo, o site precisa ser gerado outra vez.'],
        fonts: ['Não foi possível carregar as letras do app (suas fontes).', 'Verifique a conexão e recarregue a página.'],
        list: ['Não foi possível ler a lista de arquivos do site (site.json).', 'Verifique a conexão e recarregue a página.'],
        file: ['O Guitar Notes não funciona a partir de um arquivo aberto neste dispositivo.',
          'Sirva a pasta com um servidor web (bash scripts/web.sh) e abra o endereço http:// dele.'],
        wasm: ['Este navegador não consegue executar o Guitar Notes: ele não tem WebAssembly.',
          'Abra a página em um navegador atual (Firefox, Chrome, Safari ou Edge) com o WebAssembly ativado.'],
        sound: ['Não foi possível carregar o som do violão: o app funciona sem som.', 'Recarregue a página para tentar de novo.'],
        blocked: ['O navegador não deixa esta página tocar som: o app funciona sem som.',
          'Permita o som para este site nas configurações do navegador e recarregue a página.'],
      },
    },
  };

  const language = (() => {
    for (const tag of navigator.languages || [navigator.language || 'en']) {
      const code = String(tag).slice(0, 2).toLowerCase();
      if (kWords[code]) return code;
    }
    return 'en';
  })();
  const words = kWords[language];

  /** A failure the page knows how to tell: `kind` names its message. */
  class Failure extends Error {
    constructor(kind, detail) {
      super(`${kind}: ${detail}`);
      this.kind = kind;
    }
  }

  /** Fills `element` with the message of `kind`: what failed, then what to do. */
  function fill(element, kind) {
    const [what, todo] = words.failures[kind];
    element.replaceChildren();
    const title = document.createElement('strong');
    title.textContent = what;
    const advice = document.createElement('span');
    advice.textContent = todo;
    element.append(title, advice);
    element.dataset.failure = kind;
  }

  /** The app cannot run: the message fills the page, with a button that loads it again. */
  function showFatal(kind) {
    const failed = document.getElementById('failed');
    fill(failed, kind);
    if (kind !== 'file' && kind !== 'wasm') {
      const again = document.createElement('button');
      again.type = 'button';
      again.textContent = words.reload;
      again.addEventListener('click', () => location.reload());
      failed.append(again);
    }
    failed.classList.add('shown');
    document.getElementById('splash')?.remove();
    document.getElementById('loading')?.classList.add('done');
  }

  /** The app runs silent: a note at the foot of the page says why; a tap on it, or time, takes it away. */
  function showSoundFailure(kind) {
    const note = document.getElementById('sound-note');
    fill(note, kind);
    note.classList.add('shown');
    const away = () => note.classList.remove('shown');
    note.addEventListener('click', away, { once: true });
    setTimeout(away, 12000);
  }

  return { language, words, Failure, showFatal, showSoundFailure };
})();
