<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr" sourcelanguage="en">
<context>
    <name>AutoUpdate</name>
    <message>
        <source>Version %1 is available. Install it through your system&apos;s packages.</source>
        <translation type="unfinished">La version %1 est disponible. Installez-la avec les paquets de votre système.</translation>
    </message>
    <message>
        <source>Download page</source>
        <translation type="unfinished">Page de téléchargement</translation>
    </message>
</context>
<context>
    <name>HalvoDezuXView</name>
    <message>
        <source>Flow</source>
        <translation type="unfinished">Flux</translation>
    </message>
    <message>
        <source>RGB Spectrum</source>
        <translation type="unfinished">Spectre</translation>
    </message>
    <message>
        <source>Ripple</source>
        <translation type="unfinished">Ondes</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Clignoter</translation>
    </message>
    <message>
        <source>Pulse</source>
        <translation type="unfinished">Souffle</translation>
    </message>
    <message>
        <source>Wave</source>
        <translation type="unfinished">Vague</translation>
    </message>
    <message>
        <source>FullLight</source>
        <translation type="unfinished">Allumé</translation>
    </message>
    <message>
        <source>CopyColor</source>
        <translation type="unfinished">Copie</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">Son_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">Son_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">Son_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">Mobile_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">Mobile_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">Mobile_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">Thermique</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">Croix</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">Météore</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">Trou noir</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">Aurore</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Sync RVB Q5</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">Scintiller</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">Jeu</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">Météo</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">Luciole</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">Battement</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">Pile</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">Manège</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">Tourbillon</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RVB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">Unie</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">ÉTEINT</translation>
    </message>
    <message>
        <source>Extreme</source>
        <translation type="unfinished">Extrême</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">Rapide</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">Lent</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">Fini</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">Par
défaut</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">Coul.</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LUMINOSITÉ LED</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Performance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Silence</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Perfor-
mance</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">Mode lumière</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">Mode couleur</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">Vitesse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annul.</translation>
    </message>
</context>
<context>
    <name>HalvoRGBFanView</name>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Clignoter</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Perfor-
mance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Silence</translation>
    </message>
    <message>
        <source>FAN MODE</source>
        <translation type="unfinished">MODE VENTIL.</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Performance</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LUMINOSITÉ LED</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">VENTILATEUR</translation>
    </message>
</context>
<context>
    <name>JoinelDezuView</name>
    <message>
        <source>Joinel Zora</source>
        <translation type="unfinished">Joinel Zora</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RVB</translation>
    </message>
    <message>
        <source>Flash</source>
        <translation type="unfinished">Flash</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Clignoter</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LUMINOSITÉ LED</translation>
    </message>
</context>
<context>
    <name>MainView</name>
    <message>
        <source>PROFILE</source>
        <translation type="unfinished">PROFIL</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0001</source>
        <translation type="unfinished">Contrôleur de ventilateurs introuvable. Vérifiez que le contrôleur est bien branché.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0002</source>
        <translation type="unfinished">Le numéro du contrôleur de ventilateurs est en double. Veuillez redéfinir ce numéro.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0003</source>
        <translation type="unfinished">Le numéro du contrôleur de ventilateurs est en double. Veuillez redéfinir ce numéro.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0004</source>
        <translation type="unfinished">Le numéro du contrôleur de ventilateurs est en double. Veuillez redéfinir ce numéro.</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0005</source>
        <translation type="unfinished">Le numéro du contrôleur de ventilateurs est en double. Veuillez redéfinir ce numéro.</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0002</source>
        <translation type="unfinished">Une erreur logicielle est survenue.</translation>
    </message>
    <message>
        <source>Copyright © Prismora contributors. All rights reserved.</source>
        <translation type="unfinished">Copyright © contributeurs de Prismora. Tous droits réservés.</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">Adresse IP</translation>
    </message>
    <message>
        <source>TEMP</source>
        <translation type="unfinished">TEMP</translation>
    </message>
    <message>
        <source>SAVE</source>
        <translation type="unfinished">ENREGISTRER</translation>
    </message>
    <message>
        <source>Error Code</source>
        <translation type="unfinished">Code d&apos;erreur</translation>
    </message>
    <message>
        <source>en</source>
        <translation type="unfinished">English</translation>
    </message>
    <message>
        <source>tc</source>
        <translation type="unfinished">正體中文</translation>
    </message>
    <message>
        <source>cn</source>
        <translation type="unfinished">簡體中文</translation>
    </message>
    <message>
        <source>de</source>
        <translation type="unfinished">Deutsch</translation>
    </message>
    <message>
        <source>fr</source>
        <translation type="unfinished">Français</translation>
    </message>
    <message>
        <source>jp</source>
        <translation type="unfinished">日本語</translation>
    </message>
    <message>
        <source>th</source>
        <translation type="unfinished">ไทย</translation>
    </message>
    <message>
        <source>Password</source>
        <translation type="unfinished">Mot de passe</translation>
    </message>
    <message>
        <source>No sensor was found.</source>
        <translation type="unfinished">Aucun capteur n&apos;a été trouvé.</translation>
    </message>
    <message>
        <source>Sensors</source>
        <translation type="unfinished">Capteurs</translation>
    </message>
    <message>
        <source>Error_Code_H_0x0006</source>
        <translation>Le contrôleur de ventilateurs est branché, mais cet utilisateur n&apos;a pas le droit de l&apos;ouvrir. Installez les règles d&apos;accès aux périphériques (voir « Device access » dans le README), puis rebranchez-le.</translation>
    </message>
</context>
<context>
    <name>QVAccountLogin</name>
    <message>
        <source>Log into Prismora</source>
        <translation type="unfinished">Connexion à Prismora</translation>
    </message>
    <message>
        <source>Please login to use voice assistant service. (Aamzon Alexa)&lt;Br&gt;Voice assistant will be able to control your &lt;Br&gt;Quovane Prismora devices.</source>
        <translation type="unfinished">Connectez-vous pour utiliser l&apos;assistant vocal (Aamzon Alexa).&lt;Br&gt;L&apos;assistant vocal pourra commander vos&lt;Br&gt;appareils Quovane Prismora.</translation>
    </message>
    <message>
        <source>Account:</source>
        <translation type="unfinished">Compte :</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation type="unfinished">MdP :</translation>
    </message>
    <message>
        <source>Login</source>
        <translation type="unfinished">Entrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annuler</translation>
    </message>
    <message>
        <source>New to Prismora? Sign up now</source>
        <translation type="unfinished">Nouveau sur Prismora ? Inscrivez-vous</translation>
    </message>
    <message>
        <source>Please activate account via your e-mail.</source>
        <translation type="unfinished">Veuillez activer votre compte depuis votre e-mail.</translation>
    </message>
    <message>
        <source>Incorrect account or password</source>
        <translation type="unfinished">Compte ou mot de passe incorrect</translation>
    </message>
    <message>
        <source>Account does not exist</source>
        <translation type="unfinished">Ce compte n&apos;existe pas</translation>
    </message>
    <message>
        <source>Login failed</source>
        <translation type="unfinished">Échec de la connexion</translation>
    </message>
    <message>
        <source>Account or Password is empty</source>
        <translation type="unfinished">Compte ou mot de passe vide</translation>
    </message>
    <message>
        <source>Login Success, closed automatically in two seconds</source>
        <translation type="unfinished">Connexion réussie, fermeture dans deux secondes</translation>
    </message>
</context>
<context>
    <name>QvHalvoRainbow</name>
    <message>
        <source>IP Address</source>
        <translation type="unfinished">IP Address</translation>
    </message>
</context>
<context>
    <name>RainbowFan</name>
    <message>
        <source>RGB</source>
        <translation type="unfinished">RVB</translation>
    </message>
    <message>
        <source>Single</source>
        <translation type="unfinished">Unie</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation type="unfinished">ÉTEINT</translation>
    </message>
    <message>
        <source>So Fast</source>
        <translation type="unfinished">Extrême</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished">Rapide</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished">Normal</translation>
    </message>
    <message>
        <source>Slow</source>
        <translation type="unfinished">Lent</translation>
    </message>
    <message>
        <source>Snake</source>
        <translation type="unfinished">Flux</translation>
    </message>
    <message>
        <source>Cycle</source>
        <translation type="unfinished">Spectre</translation>
    </message>
    <message>
        <source>Radar</source>
        <translation type="unfinished">Ondes</translation>
    </message>
    <message>
        <source>Blink</source>
        <translation type="unfinished">Clignoter</translation>
    </message>
    <message>
        <source>Breath</source>
        <translation type="unfinished">Souffle</translation>
    </message>
    <message>
        <source>Whirl</source>
        <translation type="unfinished">Vague</translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished">Allumé</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation type="unfinished">Copie</translation>
    </message>
    <message>
        <source>Music_1</source>
        <translation type="unfinished">Son_1</translation>
    </message>
    <message>
        <source>Music_2</source>
        <translation type="unfinished">Son_2</translation>
    </message>
    <message>
        <source>Music_3</source>
        <translation type="unfinished">Son_3</translation>
    </message>
    <message>
        <source>Mobile_1</source>
        <translation type="unfinished">Mobile_1</translation>
    </message>
    <message>
        <source>Mobile_2</source>
        <translation type="unfinished">Mobile_2</translation>
    </message>
    <message>
        <source>Mobile_3</source>
        <translation type="unfinished">Mobile_3</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished">Thermique</translation>
    </message>
    <message>
        <source>Cross</source>
        <translation type="unfinished">Croix</translation>
    </message>
    <message>
        <source>Q.V</source>
        <translation type="unfinished">QV</translation>
    </message>
    <message>
        <source>Shooting Start</source>
        <translation type="unfinished">Météore</translation>
    </message>
    <message>
        <source>Black Hole</source>
        <translation type="unfinished">Trou noir</translation>
    </message>
    <message>
        <source>Aurora</source>
        <translation type="unfinished">Aurore</translation>
    </message>
    <message>
        <source>Q5 RGB Sync</source>
        <translation type="unfinished">Sync RVB Q5</translation>
    </message>
    <message>
        <source>Twinkle</source>
        <translation type="unfinished">Scintiller</translation>
    </message>
    <message>
        <source>Gaming</source>
        <translation type="unfinished">Jeu</translation>
    </message>
    <message>
        <source>Weather</source>
        <translation type="unfinished">Météo</translation>
    </message>
    <message>
        <source>Firefly</source>
        <translation type="unfinished">Luciole</translation>
    </message>
    <message>
        <source>Heartbeat</source>
        <translation type="unfinished">Battement</translation>
    </message>
    <message>
        <source>Stack</source>
        <translation type="unfinished">Pile</translation>
    </message>
    <message>
        <source>Roundabout</source>
        <translation type="unfinished">Manège</translation>
    </message>
    <message>
        <source>Swirl</source>
        <translation type="unfinished">Tourbillon</translation>
    </message>
    <message>
        <source>Perfor-mance</source>
        <translation type="unfinished">Perfor-
mance</translation>
    </message>
    <message>
        <source>Silent</source>
        <translation type="unfinished">Silence</translation>
    </message>
    <message>
        <source>PWM</source>
        <translation type="unfinished">PWM</translation>
    </message>
    <message>
        <source>Done</source>
        <translation type="unfinished">Fini</translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished">Par
défaut</translation>
    </message>
    <message>
        <source>LED BRIGHTNESS</source>
        <translation type="unfinished">LUMINOSITÉ LED</translation>
    </message>
    <message>
        <source>Performance</source>
        <translation type="unfinished">Performance</translation>
    </message>
    <message>
        <source>Color</source>
        <translation type="unfinished">Coul.</translation>
    </message>
    <message>
        <source>Color Mode</source>
        <translation type="unfinished">Mode couleur</translation>
    </message>
    <message>
        <source>Light Mode</source>
        <translation type="unfinished">Mode lumière</translation>
    </message>
    <message>
        <source>Light Speed</source>
        <translation type="unfinished">Vitesse</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished">OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished">Annul.</translation>
    </message>
    <message>
        <source>Error_Code_S_0x0010</source>
        <translation type="unfinished">Impossible de recevoir la sortie audio. Vérifiez qu&apos;elle n&apos;est pas occupée par une autre application.</translation>
    </message>
    <message>
        <source>FAN</source>
        <translation type="unfinished">VENTILATEUR</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation type="unfinished">Inconnue</translation>
    </message>
</context>
</TS>
